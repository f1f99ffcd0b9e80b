/*
 * Works out the loudness each recipe is made to. readTargets turns the loudness table into one
 * effects value and a map of channel values; assignTargets then joins recipe to loop and loop to
 * channel by name. Every check here throws a GameError that starts with the path of the file at
 * fault.
 */
#include "targets.hpp"

#include "source_files.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::synth {

namespace {

// Zero is refused along with everything above it: -16 passes, 0 does not.
double targetIn(const Table& t, const std::string& key, const std::filesystem::path& file) {
    const Value& v = t.get(key);
    if (!v.isNumber() || v.asNumber() >= 0) {
        throw GameError(file.string() + ": " + key + ": a loudness below 0 LUFS expected");
    }
    return v.asNumber();
}

} // namespace

LoudnessTargets readTargets(const std::filesystem::path& file) {
    TablePtr table = tools::readSourceTable(file);
    LoudnessTargets out;
    out.effects = targetIn(*table, "effects", file);
    // The walk meets "effects" too, which is already read and must not become a channel. A
    // misspelt channel is accepted here and shows up only when a loop asks for the right name.
    for (const auto& [key, value] : table->fields()) {
        const std::string* name = std::get_if<std::string>(&key);
        if (!name) {
            throw GameError(file.string() + ": keys are effects and channel names");
        }
        if (*name != "effects") {
            out.channels[*name] = targetIn(*table, *name, file);
        }
    }
    return out;
}

void assignTargets(std::vector<Recipe>& recipes, const LoudnessTargets& targets,
                   const std::filesystem::path& loopTable) {
    TablePtr table = tools::readSourceTable(loopTable);
    std::map<std::string, std::string> channelOf;
    for (const Value& item : table->items()) {
        const Table* loop = item.tableOrNull();
        const std::string* name = loop ? loop->get("name").string() : nullptr;
        const std::string* channel = loop ? loop->get("channel").string() : nullptr;
        if (!name || !channel) {
            throw GameError(loopTable.string() + ": every loop needs a name and a channel");
        }
        // A loop listed twice keeps the channel of its later row.
        channelOf[*name] = *channel;
    }
    // A throw partway leaves the recipes before it with their new targets.
    for (Recipe& r : recipes) {
        if (r.folder != "loops") {
            r.target = targets.effects;
            continue;
        }
        auto loop = channelOf.find(r.name);
        if (loop == channelOf.end()) {
            throw GameError(loopTable.string() + ": the loop " + r.name + " is not listed");
        }
        auto target = targets.channels.find(loop->second);
        if (target == targets.channels.end()) {
            throw GameError(loopTable.string() + ": the loop " + r.name + " is on channel " +
                            loop->second + ", which has no loudness target");
        }
        r.target = target->second;
    }
}

} // namespace marbellow::synth
