#pragma once

// What both endings show over the title scene's world: the sunset sky under its vignette, stars,
// the story comet, the terrain strip and one flock on the far layers, the machine, the swaying
// grass and the landscape in black in front, and the white-out with the closing word on top.

#include "core/level/definition.hpp"
#include "lvl/kit/services.hpp"
#include "utils/pure/value.hpp"

#include <utility>
#include <vector>

namespace marbellow::ending {

struct Landscape {
    double birdsWait = 0; // seconds of drawn frames before the flock flies
    double closingY = 0;  // height of the closing word and of the white-out's centre
    // What a scene adds to each layer (1 to 4), after the common items of that layer.
    std::vector<Value> backdrop, sky, front, top;
};

// The object tree of an ending.
TablePtr landscape(const kit::Services& services, const Landscape& scene);

// A label on the top layer: the locale key's text, 0.3 m high, centred.
TablePtr label(const kit::Services& services, const char* name, const char* key, double y,
               bool black, double alpha);

// Every step: the six grass tufts sway with the level time.
Routine rustle(Level& lvl, double dt);

// The white-out at its fraction a (0 to 1): the white image at a, the closing word at a^5.
void whiteOut(Level& lvl, double a);

// Fires `complete`, then shows the statistics screen over the next scene. The next scene is
// built and this one torn down within the event: the level is not to be touched afterwards.
void finish(Level& lvl, const kit::Services& services);

// Gives each named label the text of its locale key, so that every load shows the language
// chosen last.
void relabel(Level& lvl, const kit::Services& services,
             const std::vector<std::pair<const char*, const char*>>& labels);

} // namespace marbellow::ending
