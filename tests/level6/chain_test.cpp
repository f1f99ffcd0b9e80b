// Level 6 is the last level built: its exit ends the game at the missing level 7, with the
// attempt's results saved first.

#include "level6_routes.hpp"
#include "support/playthrough.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace level6_test {
namespace {

using namespace marbellow;

bool flag(LevelHarness& harness, const char* list) {
    return isTrue(harness.record().get(list).asTable().get(6.0));
}

TEST(Level6Chain, TheExitStopsTheGameWhileLevel7DoesNotExistButKeepsTheResults) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("6");
    harness.removeProgressFile();
    try {
        playScript(harness, parseInputScript(kFullPull), 30);
        FAIL() << "the exit should end the game";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(), "module 'levels.7' not found");
    }
    EXPECT_EQ(harness.count("complete"), 1);
    EXPECT_TRUE(flag(harness, "level_completed"));
    EXPECT_TRUE(flag(harness, "level_optimal"));
    EXPECT_TRUE(harness.progressFileExists());
}

} // namespace
} // namespace level6_test
