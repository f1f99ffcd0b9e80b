#pragma once

// Level 3's recorded routes as input scripts: the plunger pulled down by a depth at 1 s decides
// which bin the ball is thrown into.

#include <string>

namespace level3_test {

// The plunger pulled down by `depth` metres from `at` seconds, let go a second later.
inline std::string pull(double at, double depth) {
    const auto line = [](double t, const char* what, double y) {
        return std::to_string(t) + " " + what + " -2.3 " + std::to_string(y) + "\n";
    };
    return line(at, "press", -1.0) + line(at + 0.1, "move", -1.0 - depth / 2) +
           line(at + 0.2, "move", -1.0 - depth) + std::to_string(at + 1) + " release\n";
}

// Into the first bin: onto the lower track high enough to run over the hump.
inline const std::string kOrdinary = pull(1, 0.17);
// All the way: over the three dividers onto the bonus track.
inline const std::string kBonus = pull(1, 0.25);
// Into the second bin: too low for the hump, the ball rolls back past the first waypoint and
// rests in the valley until it is put back on the plunger at about 15 s; then the first bin.
inline const std::string kFallBack = pull(1, 0.22) + pull(17, 0.17);

} // namespace level3_test
