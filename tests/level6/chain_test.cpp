// Level 7 is the last level built: its exit ends the game at the missing level 8, with the
// attempt's results saved first. From level 1 the runner goes on from each exit to the next level.

#include "level1/level1_routes.hpp"
#include "level2/level2_routes.hpp"
#include "level3/level3_routes.hpp"
#include "level4/level4_routes.hpp"
#include "level5/level5_routes.hpp"
#include "level6_routes.hpp"
#include "level7/level7_routes.hpp"
#include "support/playthrough.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace level6_test {
namespace {

using namespace marbellow;

// Plays recorded routes through the level runner and checks where the exits lead and what the
// record keeps. One test enters level 7 directly; the other carries a single harness up from level
// 1, so the completions gather in one record. Both end with a GameError thrown out of playScript
// and read the results only after catching it. The helper looks level 7 up in one of the record's
// lists, which are keyed by number.
bool flag(LevelHarness& harness, const char* list) {
    return isTrue(harness.record().get(list).asTable().get(7.0));
}

TEST(Level7Chain, TheExitStopsTheGameWhileLevel8DoesNotExistButKeepsTheResults) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("7");
    // Removed after the start, so a file found at the end was written during the run.
    harness.removeProgressFile();
    try {
        playScript(harness, parseInputScript(level7_test::kThrough), 30);
        FAIL() << "the exit should end the game";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(), "module 'levels.8' not found");
    }
    EXPECT_EQ(harness.count("complete"), 1);
    EXPECT_TRUE(flag(harness, "level_completed"));
    EXPECT_TRUE(flag(harness, "level_optimal"));
    EXPECT_TRUE(harness.progressFileExists());
}

TEST(LevelChain, EachExitLeadsToTheNextLevelFromLevel1ToTheMissingLevel8) {
    struct Step {
        std::string_view route;
        double duration;
        const char* next;
    };
    const Step steps[] = {
        {level1_test::kOrdinaryPull, 20, "2"}, {level2_test::kOrdinary, 20, "3"},
        {level3_test::kOrdinary, 15, "4"},     {level4_test::kFullPull, 20, "5"},
        {level5_test::kCatch, 25, "6"},        {kFullPull, 30, "7"},
    };
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("1");
    for (const Step& step : steps) {
        SCOPED_TRACE(harness.title());
        const Outcome outcome = playScript(harness, parseInputScript(step.route), step.duration);
        // Fatal, because after a missed exit the next route would be played in the wrong level.
        ASSERT_TRUE(outcome.completed);
        ASSERT_EQ(outcome.next, step.next);
    }
    // Level 7 stays out of the table: its exit throws, so playScript returns no Outcome to
    // compare.
    try {
        playScript(harness, parseInputScript(level7_test::kThrough), 30);
        FAIL() << "level 7's exit should end the game";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(), "module 'levels.8' not found");
    }
    for (double level = 1; level <= 7; ++level) {
        EXPECT_TRUE(isTrue(harness.record().get("level_completed").asTable().get(level)))
            << "level " << level;
    }
}

} // namespace
} // namespace level6_test
