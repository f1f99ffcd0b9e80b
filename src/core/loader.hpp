#pragma once

#include "core/level/routine.hpp"

#include <string_view>

namespace marbellow {

struct App;
struct Runtime;

// The pixel sizes of the small, medium and large fonts for a desktop `dh` pixels high:
// the ceilings of dh × 16/600, 24/600 and 36/600, in whole-number arithmetic.
struct FontSizes {
    int small, medium, large;
};
FontSizes fontSizes(int dh);

// The raster image set: the option when it is set, otherwise the largest set the desktop height
// needs that the data holds.
int choosePpm(double option, int dh, bool has1000, bool has500);

// The start-up task: fills the runtime and the app record and builds the game. It gives control
// back after each font and each pre-loaded image, mesh and sound file (the caller resumes it once
// per frame); it finishes when loading is complete. A failure ends it with the error's text.
Routine startupLoader(App& app, Runtime& runtime);

} // namespace marbellow
