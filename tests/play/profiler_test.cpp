/*
 * Runs one level under a profiler and checks the call counts that the game's own functions leave
 * behind. The level starts, one frame settles it and ten more step it. One query then supplies the
 * counts, and the last check reads a formatted report from the same profiler.
 */
#include "support/level_harness.hpp"
#include "support/test_levels.hpp"
#include "utils/pure/profile.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace marbellow::test {
namespace {

using ::testing::HasSubstr;

TEST(Profiler, DeveloperModeReportsTheGameFunctionsOfStartUpAndFrames) {
    LevelHarness harness({.devmode = true, .profiling = true});
    addTestLevels(harness, {{"4", {}, {}, false, {}}});
    ASSERT_NE(harness.runtime.profile, nullptr);
    harness.start("4");
    harness.frame(); // settles
    harness.frames(10);

    // A label without a row reads as 0 through operator[], so a function that was not recorded
    // fails its check with a plain number.
    std::map<std::string, long> calls;
    for (const profile::Profiler::Row& row : harness.runtime.profile->query("call")) {
        calls[row.label] = row.calls;
    }
    for (const char* startUp : {"readLocales", "textFaces", "buildShaders", "Assets::bind",
                                "Sfx::add", "Progress::importRecord"}) {
        EXPECT_GE(calls[startUp], 1) << startUp;
    }
    EXPECT_EQ(calls["Play::load"], 1);
    EXPECT_EQ(calls["Game::load"], 1);
    // The settling frame and ten stepping ones make 11 updates, but only the ten step the game.
    EXPECT_EQ(calls["Play::update"], 11);
    EXPECT_EQ(calls["Game::update"], 10) << "the settling frame steps nothing";
    EXPECT_EQ(calls["Play::draw"], 11);
    EXPECT_EQ(calls["Game::sync"], 11);
    EXPECT_EQ(calls["scene::View::draw"], 11);
    EXPECT_EQ(calls["Level::resumeRoutines"], 10);
    EXPECT_GE(calls["Level::callObjects"], 20) << "an update and a sync walk every step";
    EXPECT_GE(calls["Level::fire"], 20) << "the update and sync events";

    const std::string report = harness.runtime.profile->report("time", 15);
    EXPECT_THAT(report, HasSubstr("| Game::update                     | 10       | "));
}

} // namespace
} // namespace marbellow::test
