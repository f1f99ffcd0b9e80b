#pragma once

// Level 1 played through the real loader and level runner: pointer scripts at level times, the
// plunger pulls that launch the ball, and a stand-in for level 2.

#include "support/level_harness.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace level1_test {

using namespace marbellow;

constexpr double kStep = 1.0 / 60;
constexpr double kHeadX = -2.1, kHeadY = -0.81;
// Pulls that launch the ball along the ordinary route and, at full strength, the bonus route.
constexpr double kOrdinaryPull = -0.98, kFullPull = -1.11;

struct Pointer {
    enum Kind { press, move, release } kind;
    double t, x, y; // level time, scene metres
};

// Press the head at 3.5 s, drag it down to `y` over a few frames, let go at 5 s.
std::vector<Pointer> pullTo(double y);

// A one-body level "2", so that the swap after level 1's exit completes.
void defineStandIn(LevelHarness& harness);

double levelTime(LevelHarness& harness);
std::string title(LevelHarness& harness);

// Frames of 1/60 s until the level is no longer "1" or the level time reaches `until`, playing
// the script's pointer actions as their times come.
void play(LevelHarness& harness, const std::vector<Pointer>& script, double until);

// A window point inside the message box the last frame drew, if it drew one.
std::optional<std::pair<double, double>> balloonPoint(const LevelHarness& harness);

} // namespace level1_test
