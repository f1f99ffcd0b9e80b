#pragma once

// Level 10's recorded routes as input scripts: a tap on the door lets the ball roll down into the
// trough about a second later. The bumper columns come down every 1.5 s; opened at 2.9 s the ball
// finds them up and runs on over the lip to the exit. Opened at 1.45 s the last column clips it:
// it reaches the cat but not the lip and rolls back down to the foot of the ramp. Opened at 2.2 s
// the first column throws it back before the cat.

namespace level10_test {

inline constexpr const char* kThrough = R"(
2.9 press -2.05 0.5
3.0 release
)";

inline constexpr const char* kClipped = R"(
1.45 press -2.05 0.5
1.55 release
)";

inline constexpr const char* kThrownBack = R"(
2.2 press -2.05 0.5
2.3 release
)";

} // namespace level10_test
