#pragma once

// The tufts of grass at the foot of the title's machine, which the endings show again over the
// same landscape: their image records and their rustle in the wind.

#include "utils/pure/value.hpp"

#include <vector>

namespace marbellow {
class Level;
}

namespace marbellow::kit {

// The image records of the tufts, each named, for a layer-3 image section.
std::vector<Value> titleGrass();
// Sways each tuft in its own phase of the level time t.
void rustleTitleGrass(const Level& lvl, double t);

} // namespace marbellow::kit
