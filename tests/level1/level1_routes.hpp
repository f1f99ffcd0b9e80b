#pragma once

// Level 1's two recorded routes as input scripts: press the plunger's head at 3.5 s, drag it down
// in two moves and let go at 5 s; the ordinary pull takes the ordinary route, the full pull the
// bonus route.

namespace level1_test {

inline constexpr const char* kOrdinaryPull = R"(
3.5 press -2.1 -0.81
3.6 move -2.1 -0.895
3.7 move -2.1 -0.98
5.0 release
)";

inline constexpr const char* kFullPull = R"(
3.5 press -2.1 -0.81
3.6 move -2.1 -0.96
3.7 move -2.1 -1.11
5.0 release
)";

} // namespace level1_test
