#pragma once

// Level 12's routes as input scripts. A tap on the door lets the ball roll down the chute against
// the stop, from which it drops onto the flipper at about 2.05 s and rolls slowly along it; it
// goes off the tip into the drain soon after 3.2 s unless a flip while it is on the flipper's
// outer half (3.02 to 3.21 s) throws it up the lane into the hood.

#include <cstdio>
#include <string>

namespace level12_test {

// The door tapped at 1 s and the flipper held for a quarter of a second from `flip`.
inline std::string flipAt(double flip) {
    char script[160];
    std::snprintf(script, sizeof script,
                  "1 press -1.5 0.51\n1.1 release -1.5 0.51\n%.3f press -0.05 -0.75\n"
                  "%.3f release -0.05 -0.75\n",
                  flip, flip + 0.25);
    return script;
}

// The flip moments across the window: its early end, its middle and its late end.
inline constexpr double kEarlyFlip = 3.03;
inline constexpr double kFlip = 3.12;
inline constexpr double kLateFlip = 3.2;

// No flip: the ball drains and starts again behind the door; a second tap at 8 s brings it back
// onto the flipper once the first tip has run out.
inline constexpr const char* kMissed = R"(
1 press -1.5 0.51
1.1 release -1.5 0.51
8 press -1.5 0.51
8.1 release -1.5 0.51
)";

// A flip too early, while the ball is still near the flipper's root, sends it into the drain; the
// second try, flipped a little early, throws it weakly up the lane, from which it falls back into
// the drain; the third try, flipped in time, falls back to waypoint 1 on the way.
inline constexpr const char* kFallback = R"(
1 press -1.5 0.51
1.1 release -1.5 0.51
2.9 press -0.05 -0.75
3.15 release -0.05 -0.75
5 press -1.5 0.51
5.1 release -1.5 0.51
7.28 press -0.05 -0.75
7.53 release -0.05 -0.75
11 press -1.5 0.51
11.1 release -1.5 0.51
13.13 press -0.05 -0.75
13.38 release -0.05 -0.75
)";

} // namespace level12_test
