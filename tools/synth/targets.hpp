#pragma once

#include "recipe.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace marbellow::synth {

// The loudness every sound is made to (LUFS, EBU R128 integrated): one for the effects of
// "sfx/" and one for each music channel, read from data/sounds/loudness.txt.
struct LoudnessTargets {
    double effects = 0;
    std::map<std::string, double> channels;
};

LoudnessTargets readTargets(const std::filesystem::path& file);

// Gives every recipe its target: an effect the effects' one, a loop that of the channel that the
// loop table (data/loops.txt) gives it. GameError for a loop the table lacks or whose channel
// has no target.
void assignTargets(std::vector<Recipe>& recipes, const LoudnessTargets& targets,
                   const std::filesystem::path& loopTable);

} // namespace marbellow::synth
