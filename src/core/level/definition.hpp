#pragma once

// A level definition: what a level module gives. It is built once per run and reused by every
// load of that level, so writes into its tables persist across loads.

#include "core/level/routine.hpp"
#include "utils/pure/value.hpp"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace marbellow {

class Level;

// An event handler: the level first, then the event's arguments; its result goes back to the
// firer (nil for none).
using Event = std::function<Value(Level& lvl, std::span<const Value> args)>;
using EventTable = std::map<std::string, Event, std::less<>>;

// A routine body: started at the level's first resume with the level and the step length.
using RoutineBody = std::function<Routine(Level& lvl, double dt)>;
using RoutineTable = std::map<std::string, RoutineBody, std::less<>>;

struct LevelDef {
    // `title` and `map` (required), `prevlevel`, `nextlevel`, `ball`, `nopause` and the
    // level's own keys.
    TablePtr data;
    // The object definition tree: a record with positional items is a sub-section whose text
    // keys its items inherit; a record without them is one object definition (`type` names
    // its class); a bare number n stands for the definition {bid = n}.
    TablePtr obj;
    // Slot ("solo", "drums", "nature", "ambience") to music-loop name; optional.
    TablePtr music;
    // `layer` (0 to 5) and `ignore` (list of body ids casting no shadow); optional.
    TablePtr lights;
    // Replace the defaults of the same name for this level.
    EventTable events;
    RoutineTable co;
    // What the definition checker holds the level to beyond its tables: the locale keys its
    // events show, and the bodies its events expect inactive or static in the world file.
    std::vector<std::string> texts;
    std::vector<double> inactiveBodies;
    std::vector<double> staticBodies;
};
using LevelDefPtr = std::shared_ptr<LevelDef>;

} // namespace marbellow
