#pragma once

// Level 6's recorded launches, as input scripts: the full pull sends the ball round the top of
// the tube onto the stairs; a pull of 0.06 m lifts it high in the tube, and it falls back.

namespace level6_test {

inline constexpr const char* kFullPull = R"(
3.5 press -2.4 -1.05
3.6 move -2.4 -1.15
3.7 move -2.4 -1.25
5.0 release
)";

inline constexpr const char* kShortThenFullPull = R"(
3.5 press -2.4 -1.05
3.6 move -2.4 -1.11
5.0 release
7.5 press -2.4 -1.05
7.6 move -2.4 -1.15
7.7 move -2.4 -1.25
8.5 release
)";

} // namespace level6_test
