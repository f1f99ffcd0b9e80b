#pragma once

// One playthrough of the running level: an input script fed at its times over fixed frames, with
// pictures at chosen times, until the time runs out or the runner goes on to another level. The
// route tests and the level previewer both play levels through it.

#include "platform/graphics/image.hpp"
#include "support/input_script.hpp"
#include "support/level_harness.hpp"

#include <functional>
#include <string>
#include <vector>

namespace marbellow {

// How an attempt ended.
struct Outcome {
    bool completed = false;
    bool optimal = false;
    bool bonus = false;
    std::string next;    // the level the runner went on to, empty while it stayed
    double waypoint = 0; // the last waypoint passed, 0 for none

    bool operator==(const Outcome&) const = default;
};

// Pictures taken during a playthrough: at these times of play, in order, each handed over.
struct Pictures {
    std::vector<double> times;
    std::function<void(double time, const platform::ImageData& picture)> taken;
};

// Plays the script on the harness's current level from its present time, in frames of 1/60 s,
// for `duration` seconds of play at most. The level's results in the progress record are
// cleared first, so the outcome is this attempt's alone.
Outcome playScript(LevelHarness& harness, const InputScript& script, double duration,
                   const Pictures& pictures = {});

// A value as the previewer and failure messages print it: 3, "text", true, nil, table.
std::string describe(const Value& value);

} // namespace marbellow
