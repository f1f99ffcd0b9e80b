#pragma once

#include "platform/graphics/mesh.hpp"
#include "platform/graphics/types.hpp"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace marbellow {

class Table;

// A vector mesh: a triangle list of positions only, filled with the colour it is drawn in, in
// mesh units (1/1000 m), origin at the middle of its box, y down. `mesh` is cleared when the
// assets release it.
struct MeshRecord {
    std::shared_ptr<platform::Mesh> mesh;
    double width = 0, height = 0; // the file's box, mesh units

    std::pair<double, double> getDimensions() const { return {width, height}; }
};

// The points of a ".ser" table (flat x1, y1, x2, y2, ... with y up from the box's bottom edge),
// each (x, y) turned into (x - w/2, h/2 - y). Nothing when `width`, `height` or an item is not a
// number, or the item count is odd.
std::optional<std::vector<platform::Vec2>> vectorMeshPoints(const Table& file);
// The record of a ".ser" table, with the coarser versions listed under `coarser` (tables of a
// `tolerance`, growing from one to the next, and flat points as above); nothing as above or
// when a coarser version is malformed.
std::optional<MeshRecord> readVectorMesh(const Table& file);

} // namespace marbellow
