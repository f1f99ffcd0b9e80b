// Level 16's proverb, requested on every step and so always up while hints are on, and its doors:
// only the first has a wheel that shows how long it stays open.

#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "level16_routes.hpp"
#include "lvl/kit/events.hpp"
#include "obj/interactive/door.hpp"
#include "support/playthrough.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level16_test {
namespace {

using namespace marbellow;

// The tests watch the proverb at two points: the showTip requests in the event log, and the
// balloons that come of them, seen through tips() and balloonPoint(). The two differ, since a
// request made while a balloon is up, suppressed or switched off shows nothing new. The last test
// leaves tips aside and inspects the two doors after the ordinary route's taps.
const char* const kProverb = "Two heads are better than one";

// Counts over the whole log, so a test calls forget first to leave out what the start logged.
int requests(const LevelHarness& harness) {
    return static_cast<int>(
        std::count_if(harness.events().begin(), harness.events().end(),
                      [](const LevelHarness::Fired& f) { return f.name == "showTip"; }));
}

TEST(Level16Tips, TheProverbIsRequestedOnEveryStepAtTheFirstDoor) {
    LevelHarness harness({320, 180});
    harness.start("16");
    harness.forget();
    harness.runFor(1);
    EXPECT_EQ(requests(harness), 60) << "one request for each of the 60 steps";
    auto first = std::find_if(harness.events().begin(), harness.events().end(),
                              [](const LevelHarness::Fired& f) { return f.name == "showTip"; });
    // Stops the test here if nothing was requested, since the next line dereferences the iterator.
    ASSERT_NE(first, harness.events().end());
    EXPECT_EQ(first->args, (std::vector<Value>{Value(5), Value("level16.hint"), Value(19), Value(0),
                                               Value(0.3)}));
}

TEST(Level16Tips, TheProverbComesBackAfterItRunsOutAndAfterASuppression) {
    LevelHarness harness({640, 360});
    harness.start("16");
    for (double until : {4.9, 5.1, 10.2}) {
        SCOPED_TRACE(until);
        playScript(harness, {}, until);
        EXPECT_TRUE(harness.balloonPoint()) << "the 5 s balloon, or the next one, is up";
    }
    harness.forget();
    kit::hideTip(harness.level(), 0.5);
    // At 60 steps a second, 6 frames are 0.1 s, inside the suppression; the 36 that follow bring
    // it to 0.7 s, past its end at 0.5 s.
    harness.frames(6);
    EXPECT_FALSE(harness.balloonPoint()) << "hidden and suppressed for 0.5 s";
    harness.frames(36);
    EXPECT_TRUE(harness.balloonPoint()) << "requested again the step after the suppression";
    // A single entry although a request came on each step: the list grows with balloons shown, not
    // with requests.
    EXPECT_EQ(harness.tips(), (std::vector<std::string>{kProverb}));
}

TEST(Level16Tips, NoProverbWhileHintsAreOff) {
    LevelHarness harness({320, 180});
    // Set before the start, so that no step runs with hints on.
    harness.record().set("hints", false);
    harness.start("16");
    harness.runFor(6);
    EXPECT_TRUE(harness.tips().empty());
    EXPECT_FALSE(harness.balloonPoint());
}

TEST(Level16Doors, OnlyTheFirstDoorHasAWheel) {
    LevelHarness harness({320, 180});
    harness.start("16");
    // Ends 0.4 s after the second tap is released at 5.1 s, while the second door can still be
    // seen open.
    playScript(harness, parseInputScript(kOrdinary), 5.5);
    const Level& lvl = harness.level();
    std::vector<const obj::Door*> doors;
    for (const obj::ObjectPtr& object : lvl.objects()) {
        if (const auto* door = dynamic_cast<const obj::Door*>(object.get())) {
            doors.push_back(door);
        }
    }
    // The indexing below relies on this count, and on the objects keeping their definition order:
    // door 17 before door 23.
    ASSERT_EQ(doors.size(), 2u);
    const obj::Door* first = doors[0];
    const obj::Door* second = doors[1];
    EXPECT_EQ(first->body, checked::body(lvl, 17));
    EXPECT_EQ(second->body, checked::body(lvl, 23));
    // cbody is the body given by a door's wheel key, 34 here; the second door has no such key, so
    // its cbody stays empty.
    ASSERT_TRUE(first->cbody);
    EXPECT_EQ(first->cbody, checked::body(lvl, 34));
    EXPECT_FALSE(second->cbody) << "the second door has no closing indicator";
    EXPECT_EQ(second->state, "open") << "the tap at 5 s opened it all the same";
}

} // namespace
} // namespace level16_test
