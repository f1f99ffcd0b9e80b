#pragma once

// A level's route test: a table of input scripts with the outcome each must reach, and the
// checks every level gets for free. One call runs them all on one loaded game (each route starts
// the level afresh) and names the level and the check in every failure:
//   - each route reaches its outcome (completed, optimal, bonus, the next level or a secret
//     exit, the last waypoint); a completion fires `complete` once, saves the progress file and
//     loads the next level;
//   - 60 s without input neither complete the level (unless it finishes by itself) nor fail a
//     routine nor end the game (run undrawn, which is cheap: no picture or tip is read);
//   - a restart in the middle of the first route gives level data like a fresh start's;
//   - pictures at 16:9 and 4:3 (640 by 360 and by 480) are written under the artifacts folder
//     as levels/<level>-16x9.png and -4x3.png; the ground's fixtures show black in them and the
//     sky points the level names show lit, its silhouette points black.

#include "support/playthrough.hpp"

#include <string>
#include <utility>
#include <vector>

namespace marbellow::test {

struct Route {
    std::string name;
    std::string script; // the input script's text
    double duration;    // seconds of play at most
    Outcome expected;
};

struct LevelChecks {
    bool finishesAlone = false;                        // the level completes without input
    double pictureAt = 3.5;                            // seconds of play before the pictures
    std::vector<std::pair<double, double>> sky;        // scene points clear of every silhouette
    std::vector<std::pair<double, double>> silhouette; // scene points inside the black machine
    platform::Clock* clock = nullptr; // the local date the game reads; the system's when unset
};

void checkLevel(const std::string& level, const std::vector<Route>& routes,
                const LevelChecks& checks = {});

} // namespace marbellow::test
