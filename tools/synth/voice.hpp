#pragma once

#include "recipe.hpp"

#include <cstdint>
#include <vector>

namespace marbellow::synth {

// One sounding of a layer: a hit, a note or a drum stroke.
struct Event {
    double time = 0; // seconds from the start of the sound
    double gate = 0; // seconds the note is held; 0 lets the voice run its natural course
    double freq = 440;
    double velocity = 1;
    std::uint64_t seed = 0;
};

// How a voice is placed in its sound.
struct VoiceFrame {
    double filterScale = 1; // multiplies every cutoff (the variants' offset)
    double remaining = 1;   // seconds from the voice's start to the end of the sound
    // Loop-wide voices repeat with this period (seconds); their sources, modulations and
    // filters are made circular. 0 for an ordinary voice.
    double period = 0;
};

// Renders the voice into `out` (replacing its contents), mono, gain and velocity applied.
void renderVoice(const Layer& layer, const Event& event, const VoiceFrame& frame,
                 std::vector<float>& out);

// Whether the layer sounds all the way through a loop, with no onset of its own.
bool isSteady(const Layer& layer);

} // namespace marbellow::synth
