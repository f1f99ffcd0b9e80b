// Every sound group that the game plays has files in "sfx/".

#include "support/audio.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The groups the game's objects, events and scenes play, and how many variants each needs:
// sounds that repeat often (contacts above all) vary from one play to the next.
const std::map<std::string, int> kPlayed{// contact sounds by material
                                         {"ball", 3},
                                         {"ring", 3},
                                         {"glass", 3},
                                         {"chain", 3},
                                         {"metal", 3},
                                         {"bump", 3},
                                         // interactive objects
                                         {"plunger", 1},
                                         {"plungerslide", 1},
                                         {"plungerstop", 2},
                                         {"flip", 2},
                                         {"dooropen", 1},
                                         {"doorclose", 1},
                                         {"doorshut", 1},
                                         {"doorcreakhigh", 2},
                                         {"doorcreaklow", 2},
                                         {"slider", 1},
                                         {"drawer", 2},
                                         {"hatch", 2},
                                         {"smash", 2},
                                         {"pencil", 1},
                                         {"error", 1},
                                         // joint sounds
                                         {"motorup", 1},
                                         {"motordown", 1},
                                         {"stop", 1},
                                         {"buzz", 1},
                                         {"electricmotor", 1},
                                         {"halt", 1},
                                         {"swing", 2},
                                         {"wheel", 1},
                                         {"fan", 1},
                                         {"decompress", 1},
                                         {"grind", 1},
                                         {"heavygrind", 1},
                                         // swarms
                                         {"flock", 1},
                                         {"swarm", 1},
                                         {"ants", 1},
                                         {"mosquito", 1},
                                         // signals
                                         {"bonus", 1},
                                         {"disappear", 1},
                                         {"mistake", 1},
                                         {"chargeup", 1},
                                         {"warning", 1},
                                         {"notification", 1},
                                         {"swoosh", 1},
                                         {"keystroke", 2},
                                         // scenes
                                         {"siren", 1},
                                         {"rockfall", 1},
                                         {"timber", 1},
                                         {"cannonfire", 1},
                                         {"thunder", 1},
                                         {"pinball", 1},
                                         {"intro", 1}};

// Counts the files in "sfx/" per group, so the size of a group is its number of variants. A
// missing folder gives no stems and thus an empty map, which the tests then see as groups of size
// 0.
std::map<std::string, int> groupSizes() {
    std::map<std::string, int> sizes;
    for (const std::string& stem : sounds::stems(sounds::dataDir() / "sfx")) {
        ++sizes[sounds::groupOf(stem)];
    }
    return sizes;
}

// Group names in playSound("...") calls of the game's code.
std::set<std::string> groupsNamedInSource() {
    std::set<std::string> names;
    // The raw string has its own delimiter because the pattern itself holds quotes and
    // parentheses. The one capture is the text between the quotes: playSound( "flip" gives flip. A
    // name passed in a variable does not match, so such groups are covered only by the list in
    // kPlayed.
    std::regex call(R"re(playSound\s*\(\s*"([^"]*)")re");
    // The directory iterator throws when the folder does not exist, which is why the calling test
    // asserts that "src" is there before it comes here.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(sounds::sourceDir() / "src")) {
        auto ext = entry.path().extension();
        // The iterator also yields the subfolders themselves; those without such an extension are
        // dropped here along with the other file types.
        if (ext != ".cpp" && ext != ".hpp") {
            continue;
        }
        // The file is searched as one string and not line by line, so a call whose argument stands
        // on the next line is found too: \s matches the line break.
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterator keeps positions within this string and a pointer to `call`, so both
        // must be named objects that outlive the loop. A temporary from text.str() would leave it
        // dangling.
        std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) {
            // Index 1 is the captured name, where 0 would be the whole match. The set keeps one
            // copy of a name that many calls share.
            names.insert((*it)[1]);
        }
    }
    return names;
}

TEST(SoundGroups, EveryPlayedGroupHasItsVariants) {
    auto sizes = groupSizes();
    for (const auto& [group, variants] : kPlayed) {
        // The subscript inserts a 0 for a group without files, so a missing group fails with its
        // name in the message instead of throwing. More variants than asked for are fine: "ball"
        // passes with 3 or 5 files and fails with 2.
        EXPECT_GE(sizes[group], variants) << "sound group " << group;
    }
}

TEST(SoundGroups, EveryGroupNamedByTheCodeExists) {
    // An assertion, not an expectation: without the folder the search below would end in an
    // exception and not in a readable failure.
    ASSERT_TRUE(std::filesystem::is_directory(sounds::sourceDir() / "src"));
    auto sizes = groupSizes();
    for (const std::string& group : groupsNamedInSource()) {
        // One file is enough here, since the source gives a name but no number of variants; the
        // test above holds the listed groups to their counts.
        EXPECT_GT(sizes[group], 0) << "playSound names the missing group " << group;
    }
}

TEST(SoundGroups, EveryFileFormsAGroup) {
    for (const std::string& stem : sounds::stems(sounds::dataDir() / "sfx")) {
        EXPECT_FALSE(sounds::groupOf(stem).empty()) << stem << " has no group name";
    }
    // Asks for the plain file name, where the group counts would accept any variant. It also fails
    // when "sfx/" is missing or empty, a case in which the loop above has nothing to check.
    EXPECT_TRUE(std::filesystem::exists(sounds::dataDir() / "sfx" / "intro.ogg"));
}

} // namespace
