#pragma once

// The ants scene in the level harness, with the swarm held still where a test puts it and the
// pen drawn by the pointer as a player draws it.

#include "obj/swarm/ants.hpp"
#include "obj/swarm/mosquitoes.hpp"
#include "support/level_harness.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace marbellow::test {

class AntsGame : public ::testing::Test {
  protected:
    void SetUp() override { open(); }
    void open(LevelHarness::Config config = {});

    Level& level() const { return harness->level(); }
    obj::Ants& ants() const;
    obj::Mosquitoes& mosquitoes() const;
    double number(const char* key) const;

    // Every ant stands still: the first ones at `spots`, the others in a row along the bottom,
    // far from any loop a test draws.
    void placeAnts(const std::vector<std::pair<double, double>> spots);
    b2Vec2 antAt(std::size_t i) const;

    // The pointer hovers at the first point until the pen is there, presses, passes through
    // the points one frame each, and lets go. `each` runs before every frame of the stroke.
    void stroke(const std::vector<std::pair<double, double>>& points,
                const std::function<void()>& each = {});
    // A circle of radius r around (x, y), run on past its start so that it crosses itself.
    void lasso(double x, double y, double r, const std::function<void()>& each = {});
    // The same circle stopped short of its start: an open stroke.
    void arc(double x, double y, double r);

    std::unique_ptr<LevelHarness> harness;
};

} // namespace marbellow::test
