#pragma once

#include "recipe.hpp"

#include <vector>

namespace marbellow::synth {

struct Audio {
    int channels = 1;
    std::vector<float> samples; // interleaved
};

// Renders one variant (0-based) of a recipe, mixed, reverberated and normalised. A loop's
// events, reverb tail and noise wrap around its end, so it joins without a seam.
Audio render(const Recipe& recipe, int variant);

} // namespace marbellow::synth
