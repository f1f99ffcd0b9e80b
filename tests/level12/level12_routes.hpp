#pragma once

// Level 12's routes as input scripts. A tap on the door lets the ball roll down the chute; it
// comes onto the flipper at about 2.27 s and rolls off its tip into the drain at 2.57 s unless a
// flip just as it arrives (2.4 to 2.475 s) throws it up the lane into the hood.

namespace level12_test {

inline constexpr const char* kOrdinary = R"(
1 press -1.55 0.53
1.1 release -1.55 0.53
2.44 press -0.05 -0.75
2.69 release -0.05 -0.75
)";

// No flip: the ball drains and starts again behind the door; a second tap at 8 s brings it back
// onto the flipper once the first tip has run out.
inline constexpr const char* kMissed = R"(
1 press -1.55 0.53
1.1 release -1.55 0.53
8 press -1.55 0.53
8.1 release -1.55 0.53
)";

// A flip too early throws the ball part way up the lane, from which it falls back into the drain;
// the second try, timed as the ordinary route, falls back to waypoint 1 on the way.
inline constexpr const char* kFallback = R"(
1 press -1.55 0.53
1.1 release -1.55 0.53
2.375 press -0.05 -0.75
2.625 release -0.05 -0.75
5 press -1.55 0.53
5.1 release -1.55 0.53
7.09 press -0.05 -0.75
7.34 release -0.05 -0.75
)";

} // namespace level12_test
