/*
 * Turns a text of timed input actions, one per line, into a script in time order. Reading a file
 * passes its text to the parser, which strips comments, skips blank lines and hands the rest to a
 * line parser. The first bad line throws a GameError that names the source and line, so no partial
 * script comes back.
 */
#include "support/input_script.hpp"

#include "utils/pure/error.hpp"

#include <fstream>
#include <sstream>

namespace marbellow {

namespace {

ScriptAction parseLine(const std::string& line, const std::string& where) {
    std::istringstream in(line);
    ScriptAction action;
    std::string verb;
    if (!(in >> action.t >> verb) || action.t < 0) {
        throw GameError(where + ": expected a time and an action");
    }
    auto point = [&] {
        if (!(in >> action.x >> action.y)) {
            throw GameError(where + ": " + verb + " needs x and y in metres");
        }
    };
    if (verb == "press" || verb == "move") {
        action.kind = verb == "press" ? ScriptAction::Kind::press : ScriptAction::Kind::move;
        point();
    } else if (verb == "release") {
        action.kind = ScriptAction::Kind::release;
        in >> std::ws;
        // A bare release has no place. Once anything follows, it must start with a full point, so
        // "3 release 2" fails for want of y.
        if (!in.eof()) {
            point();
            action.at = true;
        }
    } else if (verb == "key") {
        action.kind = ScriptAction::Kind::key;
        if (!(in >> action.key)) {
            throw GameError(where + ": key needs a key name");
        }
    } else {
        throw GameError(where + ": unknown action '" + verb + "'");
    }
    // Only a press, or a release with a point, may name a button; after "1 move 2 3" a further
    // number is rejected below as stray text.
    if (action.kind == ScriptAction::Kind::press || action.at) {
        in >> std::ws;
        if (!in.eof() && (!(in >> action.button) || action.button < 1 || action.button > 3)) {
            throw GameError(where + ": the button is 1, 2 or 3");
        }
    }
    in >> std::ws;
    if (!in.eof()) {
        throw GameError(where + ": unexpected text after " + verb);
    }
    return action;
}

} // namespace

InputScript parseInputScript(std::string_view text, const std::string& source) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a # find gives npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const std::string where = source + " line " + std::to_string(number);
        ScriptAction action = parseLine(line, where);
        // Equal times pass, so several actions can share a moment.
        if (!script.empty() && action.t < script.back().t) {
            throw GameError(where + ": the time goes back");
        }
        script.push_back(std::move(action));
    }
    return script;
}

InputScript readInputScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw GameError("cannot read the input script " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseInputScript(text.str(), path);
}

} // namespace marbellow
