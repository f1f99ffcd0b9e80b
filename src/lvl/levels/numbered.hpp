#pragma once

#include "core/level_library.hpp"

namespace marbellow {

// The numbered levels, each registering its module in the library.
void defineLevel1(LevelLibrary& library);

// Every numbered level (they need nothing of the run to be defined).
void defineNumberedLevels(LevelLibrary& library);

} // namespace marbellow
