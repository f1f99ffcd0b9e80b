#pragma once

// The pinball table's shared vocabulary: the bodies of its world file, its level-data keys, and
// the handlers and routines of its files, which pinball.cpp wires into the scene's definition.

#include "core/level/level.hpp"
#include "lvl/kit/services.hpp"

#include <array>
#include <span>
#include <string_view>

namespace marbellow::pinball {

// Bodies and joints of "pinball.ser".
inline constexpr double kGate = 11;
inline constexpr double kLock = 14;
inline constexpr double kRamp = 34;
inline constexpr double kHole = 40001;
inline constexpr std::array<double, 4> kBalls{5555, 5556, 5557, 5558};
inline constexpr std::array<double, 2> kPins{35, 36};
inline constexpr std::array<double, 4> kBumpers{52, 54, 59, 60};
inline constexpr std::array<double, 3> kTargetJoints{16, 18, 19};
inline constexpr int kGroups = 10;
inline constexpr int kGroupSize = 10;
// Where an extra ball waits above the gate.
inline constexpr double kReserveX = 1.45;

// Level-data keys.
namespace key {
inline constexpr std::string_view ball = "ball";
inline constexpr std::string_view lives = "lives";
inline constexpr std::string_view attempt = "attempt";
inline constexpr std::string_view rmb = "rmb";
inline constexpr std::string_view magnet = "magnet";
inline constexpr std::string_view safety = "safety";
inline constexpr std::string_view over = "over";
inline constexpr std::string_view stars = "stars";
inline constexpr std::string_view arrows = "arrows";
inline constexpr std::string_view points = "points";
inline constexpr std::string_view springs = "springs";
inline constexpr std::string_view score = "score";
inline constexpr std::string_view maxscore = "maxscore";
inline constexpr std::string_view round = "round";
inline constexpr std::string_view video = "video";
} // namespace key

using Args = std::span<const Value>;

// The ball in play, if there is one.
b2d::BodyPtr ballInPlay(const Level& lvl);
bool isOver(const Level& lvl);
// The level data's list under the key (made when missing).
Table& listAt(Level& lvl, std::string_view key);
double numberOr(const Level& lvl, std::string_view key, double fallback);
// A shine particle at the body's position, or at the point.
void shineAt(Level& lvl, double body);
void shineAt(Level& lvl, b2Vec2 point);

// Balls and lives (balls.cpp).
Routine gate(Level& lvl, double dt);
Routine lives(Level& lvl, double dt);
Value extra(Level& lvl, Args args);
Value attempt(Level& lvl, Args args);
Value slide(Level& lvl, Args args);

// The table's mechanisms (mechanisms.cpp).
Routine magnet(Level& lvl, double dt);
Routine ramp(Level& lvl, double dt);
Routine bumpers(Level& lvl, double dt);
Routine safety(Level& lvl, double dt);

// The mouse latch (input.cpp).
Value press(Level& lvl, Args args);

// Stars, arrows and rounds (stars.cpp).
void buildStars(Level& lvl);
Value collect(Level& lvl, Args args);
Value win(Level& lvl, Args args);
Value rotateStars(Level& lvl, Args args);
Routine lights(Level& lvl, double dt);

// Drop targets (targets.cpp).
Routine springs(Level& lvl, double dt);

// The score panel and the record of a finished game (panel.cpp).
Routine stats(Level& lvl, double dt);
Value flush(Level& lvl, Args args);

// The backglass (backglass.cpp).
Value playVideo(Level& lvl, const kit::Services& services);
Value stopVideo(Level& lvl);
// Puts the backglass back on top of its layer, above the stars made after it; no star reaches it,
// and its front then draws in one batch with the table's shapes.
void raiseBackglass(Level& lvl);
void updateBackglass(Level& lvl, double dt);

} // namespace marbellow::pinball
