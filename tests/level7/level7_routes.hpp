#pragma once

// Level 7's recorded routes as input scripts: taps on the gate door. From about 15 s the ball
// waits against the closed door; opened while the lift is low (0.7 to 1 s after each even second)
// it crosses the gap on the rising bridge. Opened at 17.3 s it reaches the gap with the bridge too
// high and drops into the pit, rolling back over body 7; the lift brings it round to the door
// again, and a tap at 38.85 s lets it over.

namespace level7_test {

inline constexpr const char* kThroughEarly = R"(
18.7 press 0.62 -0.55
18.8 release 0.62 -0.55
)";

inline constexpr const char* kThrough = R"(
18.85 press 0.62 -0.55
18.95 release 0.62 -0.55
)";

inline constexpr const char* kThroughLate = R"(
19.0 press 0.62 -0.55
19.1 release 0.62 -0.55
)";

inline constexpr const char* kTooLateThenThrough = R"(
17.3 press 0.62 -0.55
17.4 release 0.62 -0.55
38.85 press 0.62 -0.55
38.95 release 0.62 -0.55
)";

} // namespace level7_test
