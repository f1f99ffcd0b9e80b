#pragma once

// Level 12's routes as input scripts. A tap on the door lets the ball roll down the chute against
// the stop, from which it drops onto the flipper at about 2.35 s and rolls slowly along it; it
// goes off the tip into the drain at about 3.45 s unless a flip while it is on the flipper's outer
// half (3.17 to 3.4 s) throws it up the lane into the hood.

#include <cstdio>
#include <string>

namespace level12_test {

// The door tapped at 1 s and the flipper held for a quarter of a second from `flip`.
inline std::string flipAt(double flip) {
    char script[160];
    std::snprintf(script, sizeof script,
                  "1 press -1.55 0.53\n1.1 release -1.55 0.53\n%.3f press -0.05 -0.75\n"
                  "%.3f release -0.05 -0.75\n",
                  flip, flip + 0.25);
    return script;
}

// The flip moments across the window: its early end, its middle and its late end.
inline constexpr double kEarlyFlip = 3.18;
inline constexpr double kFlip = 3.28;
inline constexpr double kLateFlip = 3.38;

// No flip: the ball drains and starts again behind the door; a second tap at 8 s brings it back
// onto the flipper once the first tip has run out.
inline constexpr const char* kMissed = R"(
1 press -1.55 0.53
1.1 release -1.55 0.53
8 press -1.55 0.53
8.1 release -1.55 0.53
)";

// A flip too early, while the ball is still near the flipper's root, sends it into the drain; the
// second try, flipped a little early, throws it weakly up the lane, from which it falls back into
// the drain; the third try, flipped in time, falls back to waypoint 1 on the way.
inline constexpr const char* kFallback = R"(
1 press -1.55 0.53
1.1 release -1.55 0.53
3.1 press -0.05 -0.75
3.35 release -0.05 -0.75
5 press -1.55 0.53
5.1 release -1.55 0.53
7.2 press -0.05 -0.75
7.45 release -0.05 -0.75
11 press -1.55 0.53
11.1 release -1.55 0.53
13.6 press -0.05 -0.75
13.85 release -0.05 -0.75
)";

} // namespace level12_test
