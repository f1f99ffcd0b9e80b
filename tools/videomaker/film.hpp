#pragma once

#include "platform/graphics/image.hpp"

namespace videomaker {

// Makes a drawn frame look filmed off an old television: grey, grainy, lined, darker at the
// edges, flickering a little from frame to frame. The same frame index gives the same grain.
void ageFrame(platform::ImageData& frame, int index);

} // namespace videomaker
