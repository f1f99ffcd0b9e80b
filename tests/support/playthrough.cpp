/*
 * Feeds an input script to a harness frame by frame and sums up how the attempt went. Time of play
 * is added up from the changes of the level time, so it runs on across restarts and stands still
 * while the level does. Before each frame the due actions are performed, then the frame runs, with
 * or without a picture. The loop ends at the duration, at the frame limit or when another title is
 * running, and the outcome is read from the progress record and the recorded events.
 */
#include "support/playthrough.hpp"

#include <algorithm>
#include <sstream>

namespace marbellow {

namespace {

constexpr double kEpsilon = 1e-9;
constexpr double kStep = 1.0 / 60;

// `at` carries the pointer between calls, so a release without a point happens where the last
// press, move or placed release left it.
void perform(LevelHarness& harness, const ScriptAction& action, std::pair<double, double>& at) {
    switch (action.kind) {
    case ScriptAction::Kind::press:
        at = {action.x, action.y};
        harness.press(action.x, action.y, action.button);
        break;
    case ScriptAction::Kind::move:
        at = {action.x, action.y};
        harness.move(action.x, action.y);
        break;
    case ScriptAction::Kind::release:
        if (action.at) {
            at = {action.x, action.y};
        }
        harness.release(at.first, at.second, action.button);
        break;
    case ScriptAction::Kind::key:
        harness.key(action.key);
        break;
    }
}

} // namespace

Outcome playScript(LevelHarness& harness, const InputScript& script, double duration,
                   const Pictures& pictures) {
    const std::string title = harness.title();
    harness.clearResults(title);
    const std::size_t firstEvent = harness.events().size();
    const Level* attempt = &harness.level();
    double played = 0;
    double last = harness.levelTime();
    std::pair<double, double> pointer{0, 0};
    std::size_t action = 0;
    std::size_t shot = 0;
    bool left = false;

    // A new level object under the same title is a restart: its time starts again from 0.
    auto moved = [&] {
        // Returns true only when the title differs; a restart just resets the baseline.
        if (&harness.level() == attempt) {
            return false;
        }
        attempt = &harness.level();
        last = 0;
        return harness.title() != title;
    };
    // A bound for levels whose time stands still: one second of play gets at most 130 frames.
    const int limit = static_cast<int>(duration / kStep) * 2 + 10;
    for (int frame = 0; frame < limit && played < duration - kEpsilon && !left; ++frame) {
        // Actions due together all go out before the same frame, in script order, unless one leads
        // to another level. An action at 0.5 goes out after 30 frames of 1/60 even if their sum
        // falls just short.
        while (!left && action < script.size() && script[action].t <= played + kEpsilon) {
            perform(harness, script[action++], pointer);
            left = moved();
        }
        if (left) {
            break;
        }
        // At most one picture a frame, so a second one due at the same time waits for the next.
        // The time handed over is that before the frame's step.
        if (shot < pictures.times.size() && pictures.times[shot] <= played + kEpsilon) {
            const platform::ImageData picture = harness.shoot(kStep);
            if (pictures.taken) {
                pictures.taken(played, picture);
            }
            ++shot;
        } else {
            harness.frame(kStep);
        }
        left = moved();
        if (!left) {
            const double now = harness.levelTime();
            // After a restart `last` is 0, so the new level's time counts in full; a time that
            // went back adds nothing.
            played += std::max(0.0, now - last);
            last = now;
        }
    }

    Outcome outcome;
    // Asked under the starting title, as the runner may be on another level by now.
    const LevelHarness::Results results = harness.results(title);
    outcome.completed = results.completed;
    outcome.optimal = results.optimal;
    outcome.bonus = results.bonus;
    if (harness.title() != title) {
        outcome.next = harness.title();
    }
    const auto& events = harness.events();
    // Starts at the first event of this call, so waypoints of earlier attempts do not count; the
    // last one wins.
    for (std::size_t i = firstEvent; i < events.size(); ++i) {
        if (events[i].name == "waypoint" && !events[i].args.empty() &&
            events[i].args[0].isNumber()) {
            outcome.waypoint = events[i].args[0].asNumber();
        }
    }
    return outcome;
}

std::string describe(const Value& value) {
    if (value.isNil()) {
        return "nil";
    }
    if (value.isBool()) {
        return value.asBool() ? "true" : "false";
    }
    if (value.isNumber()) {
        std::ostringstream out;
        // Default stream precision: 3.0 prints as 3, and long fractions are cut to six digits.
        out << value.asNumber();
        return out.str();
    }
    if (value.isString()) {
        return "\"" + value.asString() + "\"";
    }
    return std::string(value.typeName());
}

} // namespace marbellow
