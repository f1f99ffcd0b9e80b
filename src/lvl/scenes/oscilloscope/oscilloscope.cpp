// The music player: the player's own files from "/music/" play one after another on an
// oscilloscope screen under a red sunset with the full moon. A swipe over the screen changes the
// track, a long press pauses it, the left knob switches the display mode and the right knob turns
// the drawing.

#include "lvl/builder.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/scenes/oscilloscope/player.hpp"

namespace marbellow {

namespace {

using lvl::list;
using lvl::rec;
using lvl::rgb;

// Shared by the scope and the vignette over it, which have to cover the same square.
constexpr double kScreen = 2.75;

// The glare has the moon's position, three times the scale and additive blending, so it reads as
// light around the disc. Move the two together.
TablePtr sky() {
    return kit::layer(1, {kit::sunsetSky(0.3), rec({{"type", "stars"}, {"miny", 0.9}, {"maxy", 2}}),
                          kit::comet(1.6, 1.3, "beginning"),
                          rec({{"type", "image"},
                               {"name", "moon"},
                               {"file", "/alpha/moon-full.png"},
                               {"x", -1.6},
                               {"y", 0.2},
                               {"alpha", 0.5}}),
                          rec({{"type", "image"},
                               {"name", "glare"},
                               {"file", "/alpha/moon-glare.png"},
                               {"x", -1.6},
                               {"y", 0.2},
                               {"scale", 3},
                               {"alpha", 0.25},
                               {"bm", "add"}})});
}

// The clouds are added as red light behind the tiled strip; the tinted vignette comes last in the
// list, so that it lies over both.
TablePtr land() {
    return kit::layer(2, {rec({{"type", "clouds"},
                               {"image", "/common/cloud1.png"},
                               {"color", rgb(225, 47, 47)},
                               {"miny", 0},
                               {"maxy", 1.5},
                               {"count", 10},
                               {"bm", "add"}}),
                          rec({{"type", "image"},
                               {"file", "/bg/sunset1h.png"},
                               {"y", -0.2},
                               {"w", 6},
                               {"scale", 1.5},
                               {"fill", "tile"}}),
                          rec({{"type", "image"},
                               {"file", "/common/fov1.png"},
                               {"w", 6},
                               {"h", 5},
                               {"color", rgb(32, 25, 15)}})});
}

// The knob images hang on bodies 2 and 3, the same ones the drag objects in `objects` take hold
// of, so a picture turns with the knob the player turns. The `bid` values in both places have to
// agree.
TablePtr silhouettes() {
    return kit::silhouettes(
        {kit::foreground("oscilloscope"),
         rec({{"file", "/lvl/oscilloscope-knob.ser"}, {"bid", 2}, {"scale", 3}}),
         rec({{"file", "/lvl/oscilloscope-knob.ser"}, {"bid", 3}, {"scale", 2.5}})});
}

// The order is from back to front: the drawing, a black vignette of just its size, then a second
// one over the whole view.
TablePtr screen() {
    return kit::layer(4, {rec({{"type", "scope"},
                               {"name", "scope"},
                               {"x", 0},
                               {"y", 0},
                               {"w", kScreen},
                               {"h", kScreen}}),
                          rec({{"type", "image"},
                               {"file", "/common/fov1.png"},
                               {"w", kScreen},
                               {"h", kScreen},
                               {"color", rgb(0, 0, 0)}}),
                          rec({{"type", "image"},
                               {"file", "/common/fov2.png"},
                               {"w", 6},
                               {"h", 5},
                               {"color", rgb(0, 0, 0)}})});
}

// The names tie the objects to the handlers: gestures count only on "surface", and `stepKnob`
// picks the display mode for "left" and the turn for "right". A renamed knob would still turn but
// change nothing.
TablePtr objects() {
    return list({
        rec({{"type", "interactive"}, {"bid", 1}, {"name", "surface"}}),
        rec({{"type", "drag"}, {"bid", 3}, {"name", "left"}, {"hitmask", 13}, {"acceleration", 2}}),
        rec({{"type", "drag"},
             {"bid", 2},
             {"name", "right"},
             {"hitmask", 12},
             {"acceleration", 4}}),
        sky(),
        land(),
        silhouettes(),
        screen(),
    });
}

} // namespace

// Wires the level's events to the player's functions. `load`, a swipe and the automatic advance
// all end in the `play` event, so there is a single way to start a track. The lambdas that need
// `services` capture it by value, because the definition outlives this call and its reference
// parameter.
LevelDefPtr oscilloscopeScene(const kit::Services& services) {
    auto def = std::make_shared<LevelDef>();
    def->data = rec({{"title", "oscilloscope"},
                     {"map", "oscilloscope.ser"},
                     {"prevlevel", "title"},
                     {"nextlevel", "title"}});
    def->obj = objects();
    def->texts = {"oscilloscope.pause"};
    // Starts with the first entry that can be played. With an empty folder nothing starts, and the
    // silence check in `update` goes on asking for a track.
    def->events["load"] = [](Level& level, std::span<const Value>) {
        return level.event("play", 1);
    };
    def->events["play"] = [services](Level& level, std::span<const Value> args) {
        return oscilloscope::play(level, services, args);
    };
    def->events["swipe"] = oscilloscope::swipe;
    def->events["longpress"] = [services](Level& level, std::span<const Value>) {
        return oscilloscope::longpress(level, services);
    };
    def->events["beginTouch"] = [](Level& level, std::span<const Value> args) {
        oscilloscope::beginGesture(level, args);
        return Value();
    };
    // Both functions see every released touch and sort out their own: `stepKnob` acts for objects
    // named "left" or "right", `endGesture` for the surface alone, so one release never does both.
    def->events["endTouch"] = [](Level& level, std::span<const Value> args) {
        oscilloscope::stepKnob(level, args);
        oscilloscope::endGesture(level, args);
        return Value();
    };
    // Gestures go first so that their effect counts in the same step: a long press has set
    // `paused` before the silence check, which would otherwise take the halted stream for a
    // finished track. Without an argument the step counts as 0 s and the wait does not advance.
    def->events["update"] = [](Level& level, std::span<const Value> args) {
        oscilloscope::trackGesture(level);
        oscilloscope::playNextAfterSilence(level, args.empty() ? 0 : args[0].asNumber());
        return Value();
    };
    return def;
}

} // namespace marbellow
