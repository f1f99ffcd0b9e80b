#pragma once

// Level 5's recorded launches, as input scripts: a pull of 0.12 m let go at 11.6 s drops the ball
// into the hook as it passes over the plunger; the same pull at 5 s misses it and the ball falls
// back onto the plunger; let go at 11.4 s, it meets the hook's rim and falls to the ground.

namespace level5_test {

inline constexpr const char* kCatch = R"(
10.8 press 0.3 -0.88
10.9 move 0.3 -1.0
11.6 release
)";

inline constexpr const char* kMissThenCatch = R"(
4.2 press 0.3 -0.88
4.3 move 0.3 -1.0
5.0 release
10.8 press 0.3 -0.88
10.9 move 0.3 -1.0
11.6 release
)";

inline constexpr const char* kRim = R"(
10.6 press 0.3 -0.88
10.7 move 0.3 -1.0
11.4 release
)";

} // namespace level5_test
