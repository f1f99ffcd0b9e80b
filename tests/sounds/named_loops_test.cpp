// Every loop that a level or scene names is in the data tree, made for the channel it plays on.
// The levels the library holds are read from their definitions; for those not built yet, the
// loop table (data/loops.txt) says which loops their descriptions name, and a level added to the
// library is held to its definition and to the table from then on.

#include "support/audio.hpp"
#include "support/headless_app.hpp"
#include "support/loops.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace marbellow::test {
namespace {

namespace fs = std::filesystem;

// Slot (channel) to loop name, for one level.
using Music = std::map<std::string, std::string>;

// What the table says each level's `music` names.
std::map<std::string, Music> musicByLevel(const std::vector<sounds::LoopEntry>& table) {
    std::map<std::string, Music> out;
    for (const sounds::LoopEntry& loop : table) {
        for (const std::string& level : loop.levels) {
            auto [at, fresh] = out[level].emplace(loop.channel, loop.name);
            EXPECT_TRUE(fresh) << "level " << level << " is listed under " << at->second << " and "
                               << loop.name << ", both on channel " << loop.channel;
        }
    }
    return out;
}

Music musicOf(const LevelDef& def) {
    Music out;
    if (def.music) {
        for (const auto& [slot, loop] : def.music->fields()) {
            out[std::get<std::string>(slot)] = loop.isString() ? loop.asString() : "(not a name)";
        }
    }
    return out;
}

// The names a level or scene can have: the numbered levels and the scenes of the level chain.
bool isLevelName(const std::string& name) {
    static const std::set<std::string> scenes{"title",   "ending", "ending2",     "ants",
                                              "pinball", "rain",   "oscilloscope"};
    if (scenes.contains(name)) {
        return true;
    }
    bool digits =
        !name.empty() && name.size() <= 2 && name[0] != '0' &&
        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits && std::stoi(name) <= 57;
}

class NamedLoops : public HeadlessApp, public ::testing::Test {
  protected:
    NamedLoops() : HeadlessApp("loops", 64, 64, 1) {}
    std::vector<sounds::LoopEntry> table = sounds::loopTable();
};

TEST_F(NamedLoops, EveryLoopTheTableNamesIsAStereoFileOfItsChannel) {
    ASSERT_FALSE(table.empty());
    const std::set<std::string> channels{"solo", "drums", "nature", "ambience"};
    for (const sounds::LoopEntry& loop : table) {
        EXPECT_TRUE(channels.contains(loop.channel)) << loop.name << ": channel " << loop.channel;
        EXPECT_FALSE(loop.levels.empty() && loop.routines.empty())
            << loop.name << " is named by no level or scene";
        for (const auto* list : {&loop.levels, &loop.routines}) {
            for (const std::string& level : *list) {
                EXPECT_TRUE(isLevelName(level)) << loop.name << ": no level or scene " << level;
            }
        }
        fs::path file = sounds::dataDir() / "loops" / (loop.name + ".ogg");
        sounds::Decoded d = sounds::decode(file);
        EXPECT_TRUE(d.ok) << file << " is missing or does not decode";
        EXPECT_EQ(d.channels, 2) << file;
    }
    musicByLevel(table);
}

TEST_F(NamedLoops, EveryLevelOfTheLibraryNamesTheLoopsTheTableListsForIt) {
    std::map<std::string, Music> listed = musicByLevel(table);
    ASSERT_TRUE(runtime.levels.has("title"));
    for (const std::string& level : runtime.levels.names()) {
        EXPECT_EQ(musicOf(*runtime.levels.get(level)), listed[level])
            << "level " << level << ": its music and the loop table disagree";
    }
}

} // namespace
} // namespace marbellow::test
