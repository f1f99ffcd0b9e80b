#pragma once

#include "utils/pure/triangulate.hpp"
#include "utils/pure/value.hpp"

#include <vector>

namespace meshmaker {

using marbellow::geometry::Outline;
using marbellow::geometry::Point;

// One filled region: an outline and the holes cut out of it, in mesh units with y up.
struct Region {
    Outline outline;
    std::vector<Outline> holes;
};

// Whether a listed polygon keeps all its points or loses those within the tolerance (for the
// coarser versions of a mesh; a polygon with holes keeps them all).
enum class Listed { exact, thinned };

// The regions of one shape of a mesh source: {"circle", x=, y=, r=}, {"ring", ...}, {"gear", ...}
// and the rest (see data/meshes/README.md). Curves become chords no farther than `tolerance`
// from them. Raises GameError on a malformed shape.
std::vector<Region> shapeRegions(const marbellow::Table& shape, double tolerance,
                                 Listed listed = Listed::exact);

} // namespace meshmaker
