#pragma once

#include "shapes.hpp"

#include <string>
#include <vector>

namespace imagemaker {

// The outlines of a line of text in a font file, centred across at x with its baseline at y,
// `size` units to the em; y grows downwards like the rest of an image.
std::vector<std::vector<Vec2>> textOutlines(const std::string& fontPath, const std::string& text,
                                            double size, double spacing, Vec2 anchor);

} // namespace imagemaker
