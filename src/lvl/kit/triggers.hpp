#pragma once

// The standard triggers of the puzzle levels, each watching the ball on a sensor body (or none, for
// a timer) and firing a standard event: exits, the bonus route, the point of no return, pits,
// stuck-ball sensors and the waypoints along the route.

#include "utils/pure/value.hpp"

#include <initializer_list>
#include <string_view>

namespace marbellow::kit {

// An event of the level `delay` seconds of level time after it was built.
TablePtr timer(std::string_view func, double delay);
// `complete` on the body, at once or after a wait.
TablePtr exitAt(double body, double delay = 0);
// `bonus` true on a body only the secret route passes, false on one only the ordinary route passes.
TablePtr bonusAt(double body, bool secret);
TablePtr noreturnAt(double body);
// `respawn` at the first contact with any of the bodies.
TablePtr pits(std::initializer_list<double> bodies);
// `respawn` once the ball has rested `delay` seconds without a break on any of the bodies.
TablePtr stuck(std::initializer_list<double> bodies, double delay = 6);

// A body of the route and its number; the body at the exit point carries `exit`.
struct Waypoint {
    double body = 0;
    int number = 0;
    bool exit = false;
};
TablePtr waypoints(std::initializer_list<Waypoint> route);

} // namespace marbellow::kit
