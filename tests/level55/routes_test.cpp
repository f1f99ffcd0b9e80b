// Level 55's routes on an ordinary day and on a calendar day, with the checks every level gets:
// through the door to the exit cup, which completes 5 s after the ball reaches it, or 35 s on a
// solstice or equinox; a tap beside the door leaves the ball where it is.

#include "level55_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level55_test {
namespace {

using namespace marbellow;

test::LevelChecks checksOn(CalendarClock& clock) {
    test::LevelChecks checks;
    checks.clock = &clock;
    checks.sky = {{-1.5, 0.9}, {0.4, 0.45}};
    // The start wall, the high shelf, the right wall, the dais, the floor.
    checks.silhouette = {{-2.81, 0.0}, {-0.6, 1.05}, {2.48, 0.6}, {-0.3, -0.43}, {0.0, -1.65}};
    return checks;
}

TEST(Level55, RoutesOnAnOrdinaryDay) {
    CalendarClock clock(12, 27);
    const std::vector<test::Route> routes = {
        {"through the door", kOpenTheDoor, 14, {true, true, false, "12", 2}},
        {"a tap beside the door", kTapBeside, 10, {false, false, false, "", 0}},
    };
    test::checkLevel("55", routes, checksOn(clock));
}

TEST(Level55, RoutesOnACalendarDay) {
    CalendarClock clock(6, 21);
    const std::vector<test::Route> routes = {
        {"through the door, the exit waiting 35 s", kOpenTheDoor, 44, {true, true, false, "12", 2}},
    };
    test::checkLevel("55", routes, checksOn(clock));
}

} // namespace
} // namespace level55_test
