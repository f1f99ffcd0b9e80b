#pragma once

// A closed loop of the pen: the ants and mosquitoes inside it are caught, and the game's counts
// follow.

#include "core/level/level.hpp"

#include <span>

namespace marbellow::ants {

// The `polygonRequest` handler: its argument is the loop as a flat list x1, y1, x2, y2, ... of
// world metres.
Value closeLasso(Level& lvl, std::span<const Value> args);

} // namespace marbellow::ants
