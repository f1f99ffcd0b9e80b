// The chain of levels: from level 1 the runner goes on from each exit to the next level, through
// the hidden level 55 between levels 11 and 12, until the first level that does not exist yet; that
// exit ends the game, with the attempt's results saved first.

#include "level1/level1_routes.hpp"
#include "level10/level10_routes.hpp"
#include "level11/level11_routes.hpp"
#include "level12/level12_routes.hpp"
#include "level13/level13_routes.hpp"
#include "level14/level14_routes.hpp"
#include "level15/level15_routes.hpp"
#include "level16/level16_routes.hpp"
#include "level2/level2_routes.hpp"
#include "level3/level3_routes.hpp"
#include "level4/level4_routes.hpp"
#include "level5/level5_routes.hpp"
#include "level55/level55_routes.hpp"
#include "level6/level6_routes.hpp"
#include "level7/level7_routes.hpp"
#include "level8/level8_routes.hpp"
#include "level9/level9_routes.hpp"
#include "support/playthrough.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace chain_test {
namespace {

using namespace marbellow;

struct Step {
    double level;
    std::string route;
    double duration;
    const char* next;
};

// Each built level's ordinary route, in the order of the chain. Level 55's exit waits 35 s on the
// days of its calendar, so its step allows for that.
const std::vector<Step>& chain() {
    static const std::vector<Step> steps = {
        {1, level1_test::kOrdinaryPull, 20, "2"},
        {2, level2_test::kOrdinary, 20, "3"},
        {3, level3_test::kOrdinary, 15, "4"},
        {4, level4_test::kFullPull, 20, "5"},
        {5, level5_test::kCatch, 25, "6"},
        {6, level6_test::kFullPull, 30, "7"},
        {7, level7_test::kThrough, 30, "8"},
        {8, level8_test::kOrdinary, 30, "9"},
        {9, level9_test::kOrdinary, 16, "10"},
        {10, level10_test::kThrough, 8, "11"},
        {11, level11_test::kOrdinary, 25, "55"},
        {55, level55_test::kOpenTheDoor, 44, "12"},
        {12, level12_test::flipAt(level12_test::kFlip), 9, "13"},
        {13, level13_test::kOrdinary, 10, "14"},
        {14, level14_test::kOrdinary, 10, "15"},
        {15, level15_test::kFlipAtRest, 30, "16"},
        {16, level16_test::kOrdinary, 12, "17"},
    };
    return steps;
}

const char* const kMissing = "module 'levels.17' not found";

bool recorded(LevelHarness& harness, const char* list, double level) {
    return isTrue(harness.record().get(list).asTable().get(level));
}

TEST(LevelChain, TheLastBuiltLevelsExitStopsTheGameButKeepsTheResults) {
    const Step& last = chain().back();
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start(std::to_string(static_cast<int>(last.level)));
    harness.removeProgressFile();
    try {
        playScript(harness, parseInputScript(last.route), last.duration);
        FAIL() << "the exit should end the game";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(), kMissing);
    }
    EXPECT_EQ(harness.count("complete"), 1);
    EXPECT_TRUE(recorded(harness, "level_completed", last.level));
    EXPECT_TRUE(recorded(harness, "level_optimal", last.level));
    EXPECT_TRUE(harness.progressFileExists());
}

TEST(LevelChain, EachExitLeadsToTheNextLevelFromLevel1ToTheFirstMissingOne) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("1");
    const std::vector<Step>& steps = chain();
    for (auto step = steps.begin(); step + 1 != steps.end(); ++step) {
        SCOPED_TRACE(harness.title());
        const Outcome outcome = playScript(harness, parseInputScript(step->route), step->duration);
        ASSERT_TRUE(outcome.completed);
        ASSERT_EQ(outcome.next, step->next);
    }
    try {
        playScript(harness, parseInputScript(steps.back().route), steps.back().duration);
        FAIL() << "the last built level's exit should end the game";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(), kMissing);
    }
    for (const Step& step : steps) {
        EXPECT_TRUE(recorded(harness, "level_completed", step.level)) << "level " << step.level;
    }
}

} // namespace
} // namespace chain_test
