/*
 * Checks how progress files of older releases are found and turned into the current form. Tests
 * write such files into a temporary save folder, let LegacyImport search it, and look at the table
 * it returns and the lines it prints. The last test carries an imported record on through Progress
 * to the saved file, to show that shorter level lists are filled up to the present length.
 */
#include "core/save/legacy.hpp"
#include "core/save/progress.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/random.hpp"
#include "support/console_capture.hpp"
#include "support/fake_portal.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

class Legacy : public ::testing::Test {
  protected:
    // Builds a new importer on each call, so files written between two calls in one test are seen
    // by the second. The result is returned by value because the importer and its app end with
    // this function.
    Value run() {
        platform::FileSystem fs({data.str(), save.str(), "marbellow"});
        Env env;
        Options op;
        App app(fs, clock, random, env, op);
        LegacyImport legacy(app, portal);
        return legacy.result();
    }
    TempDir data;
    TempDir save;
    platform::SystemClock clock;
    platform::SystemRandom random{5};
    FakePortal portal;
};

TEST_F(Legacy, TheNewestReleaseWinsWithOneLine) {
    save.write("1.1.0/progress.ser", "return { completed = 4 }");
    save.write("1.0.3/progress.ser", "return { [1] = { completed = 1 } }");
    ConsoleCapture console;
    Value found = run();
    EXPECT_EQ(found.asTable().get("completed").asNumber(), 4);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"legacy import: /1.1.0/progress.ser"});
}

// The user's id names the file, here abc.ser, and it wins over progress.ser in the same release
// folder.
TEST_F(Legacy, AUserNamedFileOfTheLastReleaseComesFirst) {
    portal.user.id = "abc";
    save.write("1.1.0/progress.ser", "return { completed = 4 }");
    save.write("1.1.0/abc.ser", "return { completed = 9 }");
    EXPECT_EQ(run().asTable().get("completed").asNumber(), 9);
}

TEST_F(Legacy, AnIdThatIsNoFileNameSkipsTheUserFileWithALine) {
    portal.user.id = "a b";
    save.write("1.1.0/progress.ser", "return { completed = 4 }");
    // This file sits under the replacement name made for the unsafe id. Its value of 9 must not
    // turn up, which shows that the importer skips the user file instead of looking for it under
    // that name.
    save.write("1.1.0/" + fileSafeId(portal.user.id) + ".ser", "return { completed = 9 }");
    ConsoleCapture console;
    EXPECT_EQ(run().asTable().get("completed").asNumber(), 4);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  "legacy import: skipping the user file, the user id is not a safe file name",
                  "legacy import: /1.1.0/progress.ser"}));
}

// Level n lands at index n - 1, so 7 and the text key "9" set characters 6 and 8. The completed
// count is the number of levels done, 2, not the sum 2 + 1. Distance adds up to 10.5 + 2 = 12.5,
// while the times of ants and rain stay out of elapsed, which remains 30.
TEST_F(Legacy, OldFormLevelsBecomeFlagTextsAndSums) {
    save.write("1.0.2/progress.ser", R"(return {
        [7] = { completed = 2, optimal = 0, bonus = 1, distance = 10.5, time = 30 },
        ["9"] = { completed = 1, optimal = 1, distance = 2 },
        ants = { completed = 3, bestaccuracy = 88, besttime = 41, total = 120, time = 300 },
        rain = { completed = 5, moves = 70, loss = 2, time = 900 },
    })");
    Value found = run();
    const Table& t = found.asTable();
    std::string completed = t.get("level_completed").asString();
    ASSERT_EQ(completed.size(), 54u);
    EXPECT_EQ(completed[6], '1');
    EXPECT_EQ(completed[8], '1');
    EXPECT_EQ(t.get("level_optimal").asString()[6], '0');
    EXPECT_EQ(t.get("level_bonus").asString()[6], '1');
    EXPECT_EQ(t.get("completed").asNumber(), 2);
    EXPECT_EQ(t.get("distance").asNumber(), 12.5);
    EXPECT_EQ(t.get("elapsed").asNumber(), 30);
    EXPECT_EQ(t.get("antscleared").asNumber(), 120);
    EXPECT_EQ(t.get("rainelapsed").asNumber(), 900);
}

// The old list names are replaced, not copied: the texts move to their new fields and lvls is gone
// from the result.
TEST_F(Legacy, RenamedListsOfTheMiddleReleases) {
    save.write("1.0.4/progress.ser", "return { lvls = \"11\", bons = \"01\", opts = \"10\" }");
    Value found = run();
    const Table& t = found.asTable();
    EXPECT_EQ(t.get("level_completed").asString(), "11");
    EXPECT_EQ(t.get("level_bonus").asString(), "01");
    EXPECT_TRUE(t.get("lvls").isNil());
}

// Slot 1 exists but holds no usable record. The search still stops there, so the good record in
// slot 2 is not taken and the result is false.
TEST_F(Legacy, TheFirstSlotDecidesAndNothingFoundIsFalse) {
    EXPECT_TRUE(run().isBool());
    save.write("1.0.0/slot1.sav", "return { other = 1 }");
    save.write("1.0.0/slot2.sav", "return { mrb = { [1] = { completed = 1 } } }");
    Value found = run();
    EXPECT_TRUE(found.isBool());
    EXPECT_FALSE(found.asBool());
}

TEST_F(Legacy, ImportedShortListsMergeAndSaveAsFiftySevenCharacters) {
    save.write("1.0.3/progress.ser", "return { [54] = { completed = 1 } }");
    // Writing this file creates the release folder, without which the save below would fail.
    save.write("1.3.1/options.ser", "return {}");
    platform::FileSystem fs({data.str(), save.str(), "marbellow"});
    Env env;
    Options op;
    App app(fs, clock, random, env, op);
    app.env.progress = "1.3.1/1.sav";
    LegacyImport legacy(app, portal);
    Progress progress(app, portal, legacy);
    progress.importRecord();
    // The imported list has 54 characters, so level 55 has no entry at all. In the saved text, 53
    // zeros, the 1 of level 54 and three zeros of filling make 57.
    EXPECT_TRUE(progress.data->get("level_completed").asTable().get(55.0).isNil());
    progress.exportRecord();
    app.finishSaves();
    std::string text = save.readFile("1.3.1/1.sav");
    EXPECT_NE(text.find("level_completed=\"" + std::string(53, '0') + "1000\""), std::string::npos);
}

} // namespace
} // namespace marbellow
