#pragma once

// Level 16's routes as input scripts: a tap on the first door lets the ball roll down onto the
// flipper, where it comes to rest against the second door; a tap on that door takes the ordinary
// route, a flip the bonus route.

namespace level16_test {

inline constexpr const char* kOpenFirstDoor = "1 press -1.55 0.93\n1.1 release -1.55 0.93\n";

inline constexpr const char* kOrdinary = R"(
1 press -1.55 0.93
1.1 release -1.55 0.93
5 press 0.43 -0.72
5.1 release 0.43 -0.72
)";

inline constexpr const char* kFlip = R"(
1 press -1.55 0.93
1.1 release -1.55 0.93
5 press -0.02 -0.7
5.3 release -0.02 -0.7
)";

// The flipper held up while the ball comes down the chute: the ball rolls off the raised
// flipper's pivot into the drain and starts again behind the first door, shut by then; then the
// ordinary route.
inline constexpr const char* kDrainedFirst = R"(
1 press -1.55 0.93
1.1 release -1.55 0.93
1.2 press -0.02 -0.7
4 release -0.02 -0.7
8 press -1.55 0.93
8.1 release -1.55 0.93
12 press 0.43 -0.72
12.1 release 0.43 -0.72
)";

} // namespace level16_test
