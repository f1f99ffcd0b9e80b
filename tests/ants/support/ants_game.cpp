/*
 * Runs the ants scene for tests: opens it, holds the swarm in place and turns a list of points
 * into pointer movement, one point a frame. The loop helpers differ in how far round the circle
 * the stroke goes. Scene objects are looked up in the current level at each call, so the helpers
 * keep working after a restart.
 */
#include "support/ants_game.hpp"

#include "lvl/kit/events.hpp"

#include <cmath>
#include <numbers>

namespace marbellow::test {

namespace {

constexpr int kCircleFrames = 90;

std::vector<std::pair<double, double>> circle(double x, double y, double r, double turns) {
    std::vector<std::pair<double, double>> points;
    // 1.2 turns give 108 steps, so 109 points, and overlap the start by 72 degrees; 0.8 turns give
    // 72 steps and stop at 288 degrees.
    const int n = static_cast<int>(kCircleFrames * turns);
    for (int i = 0; i <= n; ++i) {
        const double a = 2 * std::numbers::pi * i / kCircleFrames;
        points.emplace_back(x + r * std::cos(a), y + r * std::sin(a));
    }
    return points;
}

} // namespace

void AntsGame::open(LevelHarness::Config config) {
    harness.reset(); // one game folder at a time
    harness = std::make_unique<LevelHarness>(config);
    harness->start("ants");
    harness->frames(2);
}

obj::Ants& AntsGame::ants() const {
    return kit::object<obj::Ants>(level(), "ants");
}

obj::Mosquitoes& AntsGame::mosquitoes() const {
    return kit::object<obj::Mosquitoes>(level(), "mosquitoes");
}

double AntsGame::number(const char* key) const {
    const double* n = level().data->get(key).number();
    // -1 marks a missing or non-numeric entry, so a test expecting 0 does not pass by accident.
    return n ? *n : -1;
}

void AntsGame::placeAnts(const std::vector<std::pair<double, double>> spots) {
    for (std::size_t i = 0; i < ants().ants.size(); ++i) {
        obj::Ants::Ant& ant = *ants().ants[i];
        // The row's places are 0.2 apart, from x -2.4 for i = 0 to 2.4 for i = 24.
        const auto [x, y] =
            i < spots.size() ? spots[i] : std::pair{-2.4 + 0.2 * static_cast<double>(i), -1.45};
        ant.state = obj::Ants::State::wait;
        ant.time = 1000;
        b2Body* body = ant.body->raw();
        body->SetTransform({static_cast<float>(x), static_cast<float>(y)}, 0);
        // Moving a body keeps its speed, so leftover motion would carry the ant off its spot at
        // the next step.
        body->SetLinearVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}

b2Vec2 AntsGame::antAt(std::size_t i) const {
    return ants().ants[i]->body->raw()->GetPosition();
}

void AntsGame::stroke(const std::vector<std::pair<double, double>>& points,
                      const std::function<void()>& each) {
    const auto [x0, y0] = points.front();
    harness->move(x0, y0);
    harness->frames(45);
    harness->press(x0, y0);
    for (const auto& [x, y] : points) {
        // Calling an empty std::function throws, and arc() passes none.
        if (each) {
            each();
        }
        harness->move(x, y);
        harness->frame();
    }
    const auto [x1, y1] = points.back();
    harness->release(x1, y1);
    harness->frame();
}

void AntsGame::lasso(double x, double y, double r, const std::function<void()>& each) {
    stroke(circle(x, y, r, 1.2), each);
}

void AntsGame::arc(double x, double y, double r) {
    stroke(circle(x, y, r, 0.8));
}

} // namespace marbellow::test
