#pragma once

// Small levels for the runner's tests over one flat world: a static floor and the ball (55). Each
// level logs its lifecycle events as "<event> <title>" and counts its fixed steps, and holds one
// probe object that logs the by-name calls it receives.

#include "support/level_harness.hpp"

#include <functional>
#include <string>
#include <vector>

namespace marbellow::test {

struct TestLevel {
    std::string name;
    Value prevlevel;
    Value nextlevel;
    bool nopause = false;
    // Called at every fixed step with the level's step count so far (1 for the first).
    std::function<void(Level& lvl, int steps)> onStep;
};

// What the test levels and their probes saw, oldest first.
struct Seen {
    std::vector<std::string> calls; // "pause", "unpause", "press x y", "release x y"
    int steps = 0;                  // fixed steps of every test level together
};
Seen& seen();

// Registers the probe class with the game, writes the world file and defines the levels.
void addTestLevels(LevelHarness& harness, const std::vector<TestLevel>& levels);

} // namespace marbellow::test
