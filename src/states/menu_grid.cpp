/*
 * Sizes a page of tiles to fit the scene and turns a page index into a tile centre, relying on the
 * fields layoutGrid filled.
 */
#include "states/menu_grid.hpp"

namespace marbellow {

MenuGrid layoutGrid(double sceneWidth, double sceneHeight, int cols, int rows, double ratio) {
    MenuGrid grid;
    grid.cols = cols;
    grid.rows = rows;
    grid.gap = sceneHeight / 36;
    const double k = cols * ratio / rows;
    grid.height = 2 * sceneHeight / 3;
    grid.width = k * grid.height + grid.gap * cols;
    if (grid.width > sceneWidth) {
        grid.width = sceneWidth;
        // Solves the width formula back for the height, so the cells keep their ratio.
        grid.height = sceneWidth / k - grid.gap;
    }
    grid.cellWidth = (grid.width - grid.gap) / cols;
    grid.cellHeight = (grid.height - grid.gap) / rows;
    return grid;
}

double MenuGrid::cellX(std::size_t i) const {
    // With 4 columns, index 6 gives column 1, row 1.
    const auto column = static_cast<double>((i - 1) % static_cast<std::size_t>(cols));
    return column * cellWidth + cellWidth / 2 - (width - gap) / 2;
}

double MenuGrid::cellY(std::size_t i) const {
    const auto row = static_cast<double>((i - 1) / static_cast<std::size_t>(cols));
    return row * cellHeight + cellHeight / 2 - (height - gap) / 2;
}

} // namespace marbellow
