#pragma once

#include "recipe.hpp"
#include "voice.hpp"

#include <vector>

namespace marbellow::synth {

// The events of a layer over the whole sound: its repeats, or its melody, drum pattern or
// chords laid out over the recipe's beats (sequences fill a loop; in a one-shot they play once).
// `pitch` multiplies every frequency (the variants' offset).
std::vector<Event> layEvents(const Recipe& recipe, const Layer& layer, double pitch, Rng& rng);

} // namespace marbellow::synth
