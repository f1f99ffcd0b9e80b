#pragma once

// Level 9's recorded routes as input scripts. The first plunger pulled part way at 0.5 s throws the
// ball onto the low track, all the way onto the high shelf (the bonus route); each way has two
// doors, tapped as the ball comes to them or just before. The ball rests on the second plunger
// from about 7.2 s; its bottom track's first door is tapped before the pull at 7.5 s, the other two
// as the ball comes down the track.

#include <string>

namespace level9_test {

inline constexpr const char* kLowTrack = R"(
0.5 press -2.45 -0.85
0.6 move -2.45 -0.92
0.7 move -2.45 -0.98
1.5 release
3.0 press -0.5 0.3
3.1 release
4.5 press 1.0 0.14
4.6 release
)";

inline constexpr const char* kHighShelf = R"(
0.5 press -2.45 -0.85
0.6 move -2.45 -0.98
0.7 move -2.45 -1.07
1.5 release
2.0 press 0.0 0.72
2.05 release
3.8 press 1.3 0.61
3.85 release
)";

// From `at` seconds: the bottom track's first door opened, the second plunger pulled and let go,
// and the other two doors opened as the ball comes to them.
inline std::string bottomTrack(double at) {
    const auto line = [at](double t, const char* what) {
        return std::to_string(at + t) + " " + what + "\n";
    };
    return line(0, "press 1.0 -0.78") + line(0.05, "release") + line(0.2, "press 2.05 -1.2") +
           line(0.3, "move 2.05 -1.29") + line(0.4, "move 2.05 -1.38") + line(1.1, "release") +
           line(2, "press 0.0 -0.89") + line(2.05, "release") + line(3, "press -1.0 -1.01") +
           line(3.05, "release");
}

// The second plunger let go at `at` + 0.9 s with the bottom track's first door shut: the ball
// bounces off it and rolls back into the tube onto the plunger.
inline std::string shutDoorPull(double at) {
    const auto line = [at](double t, const char* what) {
        return std::to_string(at + t) + " " + what + "\n";
    };
    return line(0, "press 2.05 -1.2") + line(0.1, "move 2.05 -1.29") +
           line(0.2, "move 2.05 -1.38") + line(0.9, "release");
}

inline const std::string kOrdinary = std::string(kLowTrack) + bottomTrack(7.3);
inline const std::string kBonus = std::string(kHighShelf) + bottomTrack(7.3);
inline const std::string kFallBack = std::string(kLowTrack) + shutDoorPull(7.5) + bottomTrack(10.3);

} // namespace level9_test
