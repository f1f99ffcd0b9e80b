#pragma once

// Level 15's routes as input scripts. The staircase brings the ball down onto the flipper about
// 19.5 s in, where it comes to rest at the tip: a flip from then on takes the ordinary route round
// the hood; the flipper held up before the ball arrives lets it roll back off the pivot onto the
// hidden low track, the bonus route.

namespace level15_test {

// A flip while the ball is still on the stairs swings empty; the ball then waits at the tip.
inline constexpr const char* kFlipTooEarly = "18 press 1.11 -0.75\n18.2 release 1.11 -0.75\n";

inline constexpr const char* kFlipAtRest = "21 press 1.11 -0.75\n21.2 release 1.11 -0.75\n";

inline constexpr const char* kFlipLate = "26 press 1.11 -0.75\n26.2 release 1.11 -0.75\n";

inline constexpr const char* kFlipAsItLands = "20 press 1.11 -0.75\n20.2 release 1.11 -0.75\n";

inline constexpr const char* kHeldEarly = "16 press 1.11 -0.75\n22 release 1.11 -0.75\n";

inline constexpr const char* kHeldAsItComes = "18.5 press 1.11 -0.75\n21 release 1.11 -0.75\n";

// Held only once the ball has come to rest at the tip: the raised flipper throws it.
inline constexpr const char* kHeldTooLate = "19.2 press 1.11 -0.75\n21 release 1.11 -0.75\n";

} // namespace level15_test
