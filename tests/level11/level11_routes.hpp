#pragma once

// Level 11's recorded routes as input scripts. The plunger's head is pressed at 0.5 s, dragged
// down in two moves and let go at 1.5 s: part way the ball rolls down the track to the door, all
// the way it flies onto the high shelf (the bonus route). The door opens to a tap on it; past it
// the pulsing wheels and the rocking tray carry the ball on by themselves.

namespace level11_test {

inline constexpr const char* kOrdinary = R"(
0.5 press -2.4 -0.95
0.6 move -2.4 -1.02
0.7 move -2.4 -1.08
1.5 release
2.3 press 0.15 0.1
2.4 release
)";

inline constexpr const char* kBonus = R"(
0.5 press -2.4 -0.95
0.6 move -2.4 -1.08
0.7 move -2.4 -1.17
1.5 release
)";

// The ordinary pull with the door left shut: the ball rests against it until the stuck-ball
// sensor puts it back on the plunger.
inline constexpr const char* kDoorShut = R"(
0.5 press -2.4 -0.95
0.6 move -2.4 -1.02
0.7 move -2.4 -1.08
1.5 release
)";

// The same, then the full pull once the ball is back on the plunger: the bonus shelf's waypoint 1
// comes after the track's waypoint 2.
inline constexpr const char* kFallback = R"(
0.5 press -2.4 -0.95
0.6 move -2.4 -1.02
0.7 move -2.4 -1.08
1.5 release
10.5 press -2.4 -0.95
10.6 move -2.4 -1.08
10.7 move -2.4 -1.17
11.5 release
)";

} // namespace level11_test
