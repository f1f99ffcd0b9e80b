#pragma once

// The card game played on the table: the game routine (deal, turns, the computer player, the end
// of a game and the reload that starts the next), the handlers of the player's taps and of a card
// taken in at the pile, the tips, the score panel and what a finished game adds to the record.

#include "core/level/level.hpp"

#include <functional>
#include <span>

namespace marbellow::rain {

// The level runner's `reset`, which reloads the scene for the next game.
using Reload = std::function<void()>;

Routine minigame(Level& lvl, double dt, Reload reload);
Routine stats(Level& lvl, double dt);

Value drawerDetach(Level& lvl, std::span<const Value> args);
Value drawerRequest(Level& lvl, std::span<const Value> args);
Value makeMove(Level& lvl, std::span<const Value> args);
Value hint(Level& lvl, std::span<const Value> args);
// Adds a finished game to the progress record; a game left before its end adds nothing.
void flushGame(Level& lvl, Table& record);

} // namespace marbellow::rain
