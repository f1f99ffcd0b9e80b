#pragma once

#include "canvas.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace imagemaker {

// An image description: a box of `width` by `height` units (millimetres, or pixels for a
// fixed-pixel image) and the drawing steps, back to front; y grows downwards.
struct Recipe {
    double width = 0, height = 0;
    bool fixedPixels = false;
    std::vector<Op> ops;
};

// Reads a description; `base` and `over` name shared parts, relative to `root`, drawn under and
// over the description's own steps.
// Raises GameError with the file name on any mistake.
Recipe readRecipe(const std::filesystem::path& file, const std::filesystem::path& root,
                  const std::filesystem::path& fonts);

} // namespace imagemaker
