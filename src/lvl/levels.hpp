#pragma once

#include "lvl/library.hpp"

namespace marbellow {

// The numbered levels, each registering its module in the library.
void defineLevel1(LevelLibrary& library);

} // namespace marbellow
