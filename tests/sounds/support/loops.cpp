/*
 * Supplies what the sound tests check against: the loop table, parsed from the source tree with
 * the game's own literal parser, and a fixed list of looped groups. The table is read afresh on
 * each call.
 */
#include "loops.hpp"

#include "audio.hpp"
#include "utils/pure/literal.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace sounds {

std::vector<LoopEntry> loopTable() {
    std::filesystem::path path = sourceDir() / "data" / "loops.txt";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = marbellow::literal::parse(text.str(), path.string());
    // A failure here marks the running test but does not stop it, so the function goes on to
    // return what it has.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    std::vector<LoopEntry> out;
    if (!parsed.value.isTable()) {
        ADD_FAILURE() << path << " holds no table";
        return out;
    }
    auto names = [](const marbellow::Value& list) {
        std::vector<std::string> out;
        // When there is no table the list stays empty.
        if (const marbellow::Table* t = list.tableOrNull()) {
            for (const auto& name : t->items()) {
                out.push_back(name.asString());
            }
        }
        return out;
    };
    for (const auto& item : parsed.value.asTable().items()) {
        const auto& t = item.asTable();
        // The values are matched by position, so their order must follow the fields of LoopEntry.
        out.push_back({t.get("name").asString(), t.get("channel").asString(),
                       t.get("tempo").asNumber(), static_cast<int>(t.get("meter").asNumber()),
                       names(t.get("levels")), names(t.get("routines"))});
    }
    return out;
}

const std::vector<std::string>& loopedGroups() {
    // Static, because callers keep the returned reference.
    static const std::vector<std::string> groups{
        "plungerslide", "slider",        "pencil", "motorup", "motordown",
        "buzz",         "electricmotor", "wheel",  "fan",     "grind",
        "heavygrind",   "flock",         "swarm",  "ants",    "mosquito"};
    return groups;
}

} // namespace sounds
