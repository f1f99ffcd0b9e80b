#pragma once

// Level 2's recorded routes as input scripts: the first plunger pulled part way at 1 s throws the
// ball along the top track to the second plunger, where it rests from about 6.5 s; that one's
// pull at 7 s decides the rest.

#include <string>

namespace level2_test {

inline constexpr const char* kFirstPull = R"(
1.0 press -2.4 -0.67
1.1 move -2.4 -0.76
1.2 move -2.4 -0.84
2.0 release
)";

// The second plunger pulled down by `depth` metres from `at` seconds, let go a second later.
inline std::string secondPull(double at, double depth) {
    const auto line = [](double t, const char* what, double y) {
        return std::to_string(t) + " " + what + " 2.05 " + std::to_string(y) + "\n";
    };
    return line(at, "press", -1.05) + line(at + 0.1, "move", -1.05 - depth / 2) +
           line(at + 0.2, "move", -1.05 - depth) + std::to_string(at + 1) + " release\n";
}

// Part way: over the top of the tube and through the middle track's gap.
inline const std::string kOrdinary = std::string(kFirstPull) + secondPull(7, 0.15);
// All the way: over the gap and along the hidden end of the middle track.
inline const std::string kBonus = std::string(kFirstPull) + secondPull(7, 0.3);
// Too short a pull lifts the ball into the tube's top and lets it fall back onto the plunger;
// the second try goes on.
inline const std::string kFallBack =
    std::string(kFirstPull) + secondPull(7, 0.1) + secondPull(10.5, 0.15);

} // namespace level2_test
