#pragma once

// Level 14's routes as input scripts. The ball rolls down onto the flipper and comes to rest
// against the lane's wall at about 2.3 s; each route flips it once or twice, holding for 0.3 s.
// Flipped at rest it takes the ordinary route; flipped as it rolls in it flies across the gap
// onto the bonus shelf, or, a frame or two apart from that, over the bonus shelf into the roof and
// down the channel past the secret exit.

namespace level14_test {

inline constexpr const char* kOrdinary = R"(
3 press -0.06 -0.7
3.3 release -0.06 -0.7
)";

inline constexpr const char* kBonus = R"(
2.11 press -0.06 -0.7
2.41 release -0.06 -0.7
)";

inline constexpr const char* kSecret = R"(
2.03 press -0.06 -0.7
2.33 release -0.06 -0.7
)";

// Flipped before it has rolled in, the ball goes part way up the lane and falls back onto the
// flipper; flipped from rest then, it takes the ordinary route.
inline constexpr const char* kFellBack = R"(
1.91 press -0.06 -0.7
2.21 release -0.06 -0.7
5 press -0.06 -0.7
5.3 release -0.06 -0.7
)";

// The secret route's ball passes the secret exit at about 2.5 s and lands in the ordinary cup at
// about 2.9 s.
inline constexpr double kPastTheSecretExit = 2.6;

} // namespace level14_test
