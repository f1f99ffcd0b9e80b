#pragma once

// Level 7's recorded routes as input scripts: taps on the gate door. The ball comes back to the
// door again and again; opened at 12.9 s it crosses the gap on the bridge while the lift rises.
// Opened at 15.8 s it reaches the gap with the bridge too high and drops into the pit; the lift
// brings it round again, and a tap at 31.9 s lets it over.

namespace level7_test {

inline constexpr const char* kThrough = R"(
12.9 press 0.62 -0.55
13.0 release 0.62 -0.55
)";

inline constexpr const char* kTooSoonThenThrough = R"(
15.8 press 0.62 -0.55
15.9 release 0.62 -0.55
31.9 press 0.62 -0.55
32.0 release 0.62 -0.55
)";

} // namespace level7_test
