#pragma once

// The evening scenery of the outdoor levels after the sunset: the deep sky with its afterglow,
// the orange clouds drifting over it and the tiled land below.

#include "utils/pure/value.hpp"

namespace marbellow::kit {

// The evening sky image, 6 by 5 m, centred at (0, y).
TablePtr eveningSky(double y = 0);
// Sixty clouds between `miny` and 3 m, tinted orange and added to the sky.
TablePtr eveningClouds(double miny);
// The tiled evening land, 6 m wide at scale 1.5, centred at (0, y).
TablePtr eveningLand(double y);

} // namespace marbellow::kit
