#pragma once

// Level 14's routes as input scripts. The ball drops onto the approach at about 1.9 s, rolls onto
// the flipper's root at about 2.9 s and on along it at about half a metre a second, to rest at its
// tip against the lane's wall from about 4.9 s. A flip throws it up against the plate, the harder
// the farther out along the flipper it lies: on the root (until about 3.85 s) it falls back onto
// the flipper; nearer the root (3.87 to 4.15 s) it falls short onto the high shelf and drops past
// the secret exit onto the low track; over the middle (4.16 to 4.51 s) it lands in the bonus cup;
// farther out, and from rest at the tip, it flies over the bonus cup into the roof and down the
// channel to the ordinary cup.

#include <cstdio>
#include <string>

namespace level14_test {

// The flipper held for 0.3 s from `flip`.
inline std::string flipAt(double flip) {
    char script[96];
    std::snprintf(script, sizeof script, "%.3f press -0.06 -0.7\n%.3f release -0.06 -0.7\n", flip,
                  flip + 0.3);
    return script;
}

// Flip moments across each window: its early end, its middle and its late end; the ordinary
// route's from rest.
inline constexpr double kSecretFlips[] = {3.9, 4.01, 4.12};
inline constexpr double kBonusFlips[] = {4.2, 4.34, 4.48};
inline constexpr double kOrdinaryFlips[] = {5.5, 8};

inline const std::string kOrdinary = flipAt(kOrdinaryFlips[0]);
inline const std::string kSecret = flipAt(kSecretFlips[1]);

// Flipped on the root, the ball goes part way up and falls back onto the flipper; flipped from
// rest then, it takes the ordinary route.
inline const std::string kFellBack = flipAt(3.6) + flipAt(8);

// Flipped as it comes onto the root, the ball is knocked back along the approach against its end
// and rolls back slowly to rest at the tip; flipped from there, it takes the ordinary route.
inline const std::string kKnockedBack = flipAt(3.1) + flipAt(14);

// The flipper held up as the ball comes stops it at the root; let down, the ball rolls on to rest
// at the tip, and a flip from there takes the ordinary route.
inline const std::string kHeldUp = "2.5 press -0.06 -0.7\n4.5 release -0.06 -0.7\n" + flipAt(9);

// The secret route's ball passes the secret exit at about 5.2 s and lands in the ordinary cup at
// about 5.7 s.
inline constexpr double kPastTheSecretExit = 5.4;

} // namespace level14_test
