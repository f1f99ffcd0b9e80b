// Level 15's proverb, asked for at the flipper each time the ball comes down the start shelf, and
// a ball put back on that shelf after the trough, which falls back a waypoint.

#include "core/level/game.hpp"
#include "support/playthrough.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace level15_test {
namespace {

using namespace marbellow;

// Each test plays the loaded level for set lengths of time, then reads the harness's event log or
// progress record. The ball first passes the start shelf in the ordinary way; a teleport event to
// the point given here then sends body 55 over it a second time. One test compares the tip
// requests after each pass, the other looks at what finishing after such a return leaves in the
// record.
constexpr double kStartX = -1.55;
constexpr double kStartY = 1.365;

// Keeps the log's order and the full argument lists, so one comparison checks the number of
// requests as well as their contents.
std::vector<std::vector<Value>> tipRequests(const LevelHarness& harness) {
    std::vector<std::vector<Value>> requests;
    for (const LevelHarness::Fired& fired : harness.events()) {
        if (fired.name == "showTip") {
            requests.push_back(fired.args);
        }
    }
    return requests;
}

// The record's lists are keyed by the level's number, hence 15.0 here and not the string that
// start takes.
bool recorded(LevelHarness& harness, const char* list) {
    return isTrue(harness.record().get(list).asTable().get(15.0));
}

TEST(Level15Tips, TheProverbIsAskedForAtTheFlipperEachTimeTheBallPassesTheStartShelf) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("15");
    harness.forget();
    harness.runFor(3);
    const std::vector<Value> proverb{Value(5), Value("level15.hint"), Value(3), Value(0),
                                     Value(0.3)};
    EXPECT_EQ(tipRequests(harness), (std::vector<std::vector<Value>>{proverb}));
    harness.level().event("teleport", 55, kStartX, kStartY, 0);
    harness.runFor(3);
    EXPECT_EQ(tipRequests(harness), (std::vector<std::vector<Value>>{proverb, proverb}));
}

TEST(Level15Waypoints, ABallPutBackOnTheStartShelfAfterTheTroughStillFinishesButNotOptimally) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("15");
    harness.removeProgressFile();
    harness.runFor(3);
    ASSERT_EQ(harness.level().data->get("waypoint"), Value(2)) << "past the trough";
    harness.level().event("teleport", 55, kStartX, kStartY, 0);
    // A first descent reaches the flipper about 19.5 s in, so 29 s leaves the ball time to settle
    // at the tip.
    harness.runFor(29);
    ASSERT_EQ(harness.count("complete"), 0) << "the ball waits at the flipper's tip";
    harness.press(1.11, -0.75);
    harness.runFor(0.2);
    harness.release(1.11, -0.75);
    harness.runFor(3);
    EXPECT_EQ(harness.count("complete"), 1);
    EXPECT_TRUE(recorded(harness, "level_completed"));
    EXPECT_FALSE(recorded(harness, "level_optimal"));
}

} // namespace
} // namespace level15_test
