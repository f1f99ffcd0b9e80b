#pragma once

#include "utils/pure/triangulate.hpp"

namespace meshmaker {

// A closed outline with the points dropped that it can lose while straying no farther than
// `tolerance` from itself (Douglas-Peucker). Short outlines, and any whose thinned form would
// cross itself, come back as they are.
marbellow::geometry::Outline thinned(const marbellow::geometry::Outline& outline, double tolerance);

} // namespace meshmaker
