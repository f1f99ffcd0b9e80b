#pragma once

// The score of a game of the ants scene: the panel in the lower left corner, the end of a won
// game, and what a won game adds to the progress record.

#include "core/level/level.hpp"
#include "core/level/routine.hpp"

#include <span>

namespace marbellow::ants {

// The `stats` routine: keeps the panel in its corner and its lines current while the game runs;
// once the goal is reached it clears the board, waits and fires `complete`, which starts a new
// game.
Routine stats(Level& lvl, double dt);

// The `flush` handler: a won game's statistics into the progress record (its argument).
Value recordGame(Level& lvl, std::span<const Value> args);

} // namespace marbellow::ants
