#pragma once

#include "render.hpp"

#include <string>

namespace marbellow::synth {

// Writes the audio as Ogg Vorbis at 44.1 kHz; the file appears whole or not at all.
void writeOgg(const std::string& path, const Audio& audio);

} // namespace marbellow::synth
