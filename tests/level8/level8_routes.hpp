#pragma once

// Level 8's recorded routes as input scripts. A pull of 0.17 m lands the ball on the top track; it
// rests against the first door from about 5.9 s, the second from 16.8 s and reaches the third at
// about 24 s, each door tapped once the ball is there; a pull of 0.2 m or more already reaches
// the plate. A full pull throws it at the plate across
// the high shelf's mouth, which breaks; the ball rests against the first door until the stuck
// sensor puts it back on the plunger at about 12.1 s, and the next full pull lands it on the
// shelf (the bonus route).

#include <string>

namespace level8_test {

// The plunger's head pulled down by `depth` metres from `at` seconds, let go a second later.
inline std::string pull(double at, double depth) {
    const auto line = [](double t, const char* what, double y) {
        return std::to_string(t) + " " + what + " -2.5 " + std::to_string(y) + "\n";
    };
    return line(at, "press", -0.85) + line(at + 0.1, "move", -0.85 - depth / 2) +
           line(at + 0.2, "move", -0.85 - depth) + std::to_string(at + 1) + " release\n";
}

inline std::string tap(double at, double x, double y) {
    return std::to_string(at) + " press " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(at + 0.1) + " release\n";
}

// The three doors' hit masks, tapped `at` seconds.
inline std::string firstDoor(double at) {
    return tap(at, 1.0, 0.23);
}
inline std::string secondDoor(double at) {
    return tap(at, -1.25, -0.37);
}
inline std::string thirdDoor(double at) {
    return tap(at, 1.3, -0.99);
}

// The ordinary run of a pull at `at`: through the three doors.
inline std::string throughTheDoors(double at) {
    return pull(at, 0.17) + firstDoor(at + 5.9) + secondDoor(at + 16.5) + thirdDoor(at + 23.9);
}

inline const std::string kOrdinary = throughTheDoors(0.5);
// The full pull knocks the plate loose; the second, once the ball is back, takes the shelf.
inline const std::string kBonus = pull(0.5, 0.35) + pull(13, 0.35);
// Past the first door only: the ball rests against the second until it is put back on the
// plunger at about 23.7 s, then the ordinary run again.
inline const std::string kFallback = pull(0.5, 0.17) + firstDoor(6.4) + throughTheDoors(24.5);
// The full pull alone: the plate breaks at about 2.1 s.
inline const std::string kKnockLoose = pull(0.5, 0.35);

} // namespace level8_test
