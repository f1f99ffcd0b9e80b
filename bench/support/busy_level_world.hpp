#pragma once

#include <string>

namespace bench::busy {

// The machine room of the busy level: a grid of cells, each with a slider carrying a ball in its
// tray, a trapdoor on a motorised hinge and a ball swinging on a pendulum through a sensor. Each
// kind collides only with its partner, so no cell disturbs another and the pendulums swing on.
inline constexpr int kCells = 60;

// The ids of cell i (0 to kCells - 1).
inline double sliderId(int i) {
    return 100 + i;
}
inline double trayBallId(int i) {
    return 200 + i;
}
inline double doorId(int i) {
    return 300 + i;
}
inline double pendulumId(int i) {
    return 400 + i;
}
inline double sensorId(int i) {
    return 500 + i;
}

// How far a slider runs along its rail on either side of its start.
inline constexpr double kSliderTravel = 0.6;

// The world file: 301 bodies (the ground too) and 180 joints.
std::string worldText();

} // namespace bench::busy
