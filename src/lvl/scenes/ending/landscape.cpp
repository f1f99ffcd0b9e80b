/*
 * Assembles the object tree shared by the endings and drives its parts while the scene runs.
 * `landscape` joins the common items of four layers with those a scene brings along, and the later
 * calls find the objects again by the names given there: `whiteOut` needs "fade" and "end", and
 * `relabel` whatever labels it is handed. A scene therefore relabels once its objects exist,
 * raises the white-out step by step and calls `finish` last. No state is held here; it lives in
 * the level's objects.
 */
#include "lvl/scenes/ending/landscape.hpp"

#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/title_grass.hpp"
#include "obj/visual/label.hpp"
#include "obj/visual/sprite.hpp"

#include <cmath>
#include <numbers>
#include <string>

namespace marbellow::ending {

namespace {

using lvl::rec;
using lvl::rgb;

// A layer is one table with the key `layer` and the items in its array part, common ones first.
// `items` is the function's own copy and can be moved from, while `more` belongs to the caller's
// scene and is copied.
TablePtr section(int layer, std::vector<Value> items, const std::vector<Value>& more) {
    items.insert(items.end(), more.begin(), more.end());
    TablePtr section = rec({{"layer", layer}});
    for (Value& item : items) {
        section->push(std::move(item));
    }
    return section;
}

// The sunset under a dark vignette turned upside down, and the night going on above it, where
// the scenes begin.
std::vector<Value> sunset() {
    return {kit::sunsetSky(),
            rec({{"type", "image"},
                 {"file", "/common/fov1.png"},
                 {"w", 6},
                 {"h", 5},
                 {"y", 0.5},
                 {"angle", std::numbers::pi},
                 {"color", rgb(0, 0, 0)}}),
            rec({{"type", "image"}, {"file", "/bg/nightfall.png"}, {"w", 6}, {"h", 5}, {"y", 4}})};
}

std::vector<Value> sky(double birdsWait) {
    return {
        rec({{"type", "stars"}, {"miny", 0.5}, {"maxy", 2}}), kit::sunsetGround(-1),
        rec({{"type", "comet"}, {"name", "comet"}, {"x", -0.2}, {"y", -0.1}, {"stage", "final"}}),
        rec({{"type", "birds"},
             {"count", 9},
             {"miny", 0.25},
             {"maxy", 0.5},
             {"respawn", 0},
             {"passes", 1},
             {"wait", birdsWait}})};
}

// One image serves both sides of the machine: bodies 4 and 5 take the files of 1 and 2, mirrored
// by `sx` = -1. A change to either file thus shows on both sides.
std::vector<Value> machine() {
    std::vector<Value> items = {
        rec({{"type", "image"}, {"file", "/lvl/title-scale.ser"}, {"bid", 1}}),
        rec({{"type", "image"}, {"file", "/lvl/title-scale.ser"}, {"bid", 4}, {"sx", -1}}),
        rec({{"type", "image"}, {"file", "/lvl/title-arm.ser"}, {"bid", 2}, {"ox", -0.2}}),
        rec({{"type", "image"},
             {"file", "/lvl/title-arm.ser"},
             {"bid", 5},
             {"sx", -1},
             {"ox", -0.2}}),
    };
    const std::vector<Value> grass = kit::titleGrass();
    items.insert(items.end(), grass.begin(), grass.end());
    items.push_back(kit::foreground("title"));
    return items;
}

// Needs a sprite object of that name whose sprite has been made, so it is for a loaded level and
// not for the time the tree is built.
scene::Sprite& spriteOf(const Level& lvl, const char* name) {
    return *kit::object<obj::Sprite>(lvl, name).sprite;
}

} // namespace

// The text is looked up now, while the definition is built; a later change of language reaches the
// label only through `relabel`.
TablePtr label(const kit::Services& services, const char* name, const char* key, double y,
               bool black, double alpha) {
    const double shade = black ? 0 : 255;
    return rec({{"type", "label"},
                {"name", name},
                {"text", services.text(key)},
                {"x", 0},
                {"y", y},
                {"size", 0.3},
                {"color", rgb(shade, shade, shade)},
                {"alpha", alpha}});
}

TablePtr landscape(const kit::Services& services, const Landscape& scene) {
    TablePtr front = section(3, machine(), scene.front);
    // The colour is set on the layer's own table and not on each item, so it stands for what
    // `scene.front` adds as well.
    front->set("color", rgb(0, 0, 0));
    const TablePtr fade = rec({{"type", "image"},
                               {"name", "fade"},
                               {"file", "/common/light.png"},
                               {"w", 6},
                               {"h", 4},
                               {"scale", 12},
                               {"y", scene.closingY},
                               {"color", rgb(255, 255, 255)},
                               {"alpha", 0}});
    // "fade" and "end" start at alpha 0 and stay unseen until `whiteOut` raises them. Both stand
    // at `closingY`, so the view has to be there by then.
    return lvl::list({
        section(1, sunset(), scene.backdrop),
        section(2, sky(scene.birdsWait), scene.sky),
        front,
        section(4, {fade, label(services, "end", "credits.end", scene.closingY, true, 0)},
                scene.top),
    });
}

Routine rustle(Level& lvl, double) {
    for (;;) {
        kit::rustleTitleGrass(lvl, kit::levelTime(lvl));
        co_yield 0;
    }
}

void whiteOut(Level& lvl, double a) {
    spriteOf(lvl, "fade").setAlpha(a);
    // The fifth power holds the black word back until the picture is nearly white: at a = 0.5 its
    // alpha is about 0.03, at 0.8 about 0.33, at 1 full.
    spriteOf(lvl, "end").setAlpha(std::pow(a, 5));
}

void finish(Level& lvl, const kit::Services& services) {
    // The event goes first because it puts the next scene in place for the statistics to lie over;
    // after it only `services` is used.
    lvl.event("complete");
    kit::pushStats(services, "layouts.stats");
}

void relabel(Level& lvl, const kit::Services& services,
             const std::vector<std::pair<const char*, const char*>>& labels) {
    for (const auto& [name, key] : labels) {
        kit::object<obj::Label>(lvl, name).setText(services.text(key));
    }
}

} // namespace marbellow::ending
