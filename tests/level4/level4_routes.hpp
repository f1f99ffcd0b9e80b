#pragma once

// Level 4's recorded pulls as input scripts: press the plunger's head at 1 s, drag it down in two
// moves and let go. The full pull carries the ball over the crest to the windmill's hill; the
// short pull only up the rail, from where it rolls back into the tube for a second, full pull.

namespace level4_test {

inline constexpr const char* kFullPull = R"(
1.0 press -2.1 -0.62
1.1 move -2.1 -0.77
1.2 move -2.1 -0.92
2.0 release
)";

inline constexpr const char* kHalfPullThenFull = R"(
1.0 press -2.1 -0.62
1.1 move -2.1 -0.75
1.2 move -2.1 -0.89
2.0 release
6.0 press -2.1 -0.62
6.1 move -2.1 -0.77
6.2 move -2.1 -0.92
7.0 release
)";

} // namespace level4_test
