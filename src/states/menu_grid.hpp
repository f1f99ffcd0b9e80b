#pragma once

#include <cstddef>

namespace marbellow {

// Where the tiles of one menu page go, in scene units around the window's centre, y down.
struct MenuGrid {
    double gap = 0; // between tiles
    double width = 0, height = 0;
    double cellWidth = 0, cellHeight = 0;
    int cols = 1, rows = 1;

    // The centre of page index i (from 1), counted from the top left.
    double cellX(std::size_t i) const;
    double cellY(std::size_t i) const;
};

// The grid for a scene of sceneWidth by sceneHeight: two thirds of the height, each cell of the
// page's image ratio, narrowed to the scene's width when too wide.
MenuGrid layoutGrid(double sceneWidth, double sceneHeight, int cols, int rows, double ratio);

} // namespace marbellow
