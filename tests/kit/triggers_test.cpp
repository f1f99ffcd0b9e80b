// The standard triggers, loaded into a real level and compared whole against the triggers of the
// common form.

#include "lvl/builder.hpp"
#include "lvl/kit/triggers.hpp"
#include "support/kit_level.hpp"

#include <gtest/gtest.h>

namespace marbellow {

namespace {

// A delay is written only where there is one: exitAt(15) has no delay key, exitAt(13, 2) has delay
// = 2. stuck makes one trigger for each body, with delay = 6 unless another is given, so {24, 26}
// gives two with 6 and stuck({12}, 5) one with 5. Nine calls thus make ten triggers.
TEST(KitTriggers, ExitsRouteSensorsAndTimersMakeTheStandardTriggers) {
    LevelHarness harness;
    test::startKitLevel(harness, lvl::list({
                                     kit::timer("start", 3),
                                     kit::exitAt(15),
                                     kit::exitAt(13, 2),
                                     kit::bonusAt(26, true),
                                     kit::bonusAt(19, false),
                                     kit::noreturnAt(13),
                                     kit::pits({23}),
                                     kit::stuck({24, 26}),
                                     kit::stuck({12}, 5),
                                 }));
    // Triggers on the same body are not merged: body 13 has both "complete" and "noreturn", and
    // body 26 both "bonus" and "respawn". pits and stuck share the function "respawn", but only
    // stuck adds a delay and continuous = true.
    EXPECT_EQ(test::describeObjects(harness.level()), test::describeRecords(R"({
      {type = "trigger", func = "start", delay = 3},
      {type = "trigger", bid = 15, func = "complete"},
      {type = "trigger", bid = 13, func = "complete", delay = 2},
      {type = "trigger", bid = 26, func = "bonus", params = {true}},
      {type = "trigger", bid = 19, func = "bonus", params = {false}},
      {type = "trigger", bid = 13, func = "noreturn"},
      {type = "trigger", bid = 23, func = "respawn"},
      {type = "trigger", bid = 24, func = "respawn", delay = 6, continuous = true},
      {type = "trigger", bid = 26, func = "respawn", delay = 6, continuous = true},
      {type = "trigger", bid = 12, func = "respawn", delay = 5, continuous = true},
    })"));
}

// Each entry gives the body and then its number on the route, and two bodies may share a number,
// as 25 and 23 do. The mark is passed on only where it is set: {13, 3, true} gives params {3,
// true}, while {12, 2} gives {2} and not {2, false}.
TEST(KitTriggers, WaypointsNumberTheRouteAndMarkTheExitPoint) {
    LevelHarness harness;
    test::startKitLevel(harness,
                        lvl::list({kit::waypoints({{25, 1}, {23, 1}, {12, 2}, {13, 3, true}})}));
    EXPECT_EQ(test::describeObjects(harness.level()), test::describeRecords(R"({
      {type = "trigger", func = "waypoint", bid = 25, params = {1}},
      {type = "trigger", func = "waypoint", bid = 23, params = {1}},
      {type = "trigger", func = "waypoint", bid = 12, params = {2}},
      {type = "trigger", func = "waypoint", bid = 13, params = {3, true}},
    })"));
}

} // namespace

} // namespace marbellow
