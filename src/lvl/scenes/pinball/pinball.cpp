// The pinball mini-game: a table of two flippers, a plunger and four balls under the evening sky,
// reached through level 14's secret exit and the level menu. Every star of the table collected
// wins a round; the game runs until the last ball is lost, then starts anew.

#include "core/level/game.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/scenes/pinball/table.hpp"

#include <numbers>

namespace marbellow {

namespace {

using lvl::list;
using lvl::rec;
using lvl::rgb;
using namespace pinball;

// Assembles the scene as one LevelDef from table texts and tables built in code: starting data,
// objects, event handlers and routines. The texts give objects their names and triggers their
// event names, and the code looks both up as plain strings, so the two sides must change together.
// load completes the state that the starting data only begins, and handlers and routines then
// share it through the level data. When the last ball is lost, "lose" sets the over flag, which
// ends the ball and panel routines and makes update restart the scene.
constexpr std::string_view kData = R"({
  title = "pinball", map = "pinball.ser", prevlevel = "title", nextlevel = "title",
  magnet = true, safety = true, over = false, score = 0, maxscore = 0, round = 1,
})";

constexpr std::string_view kMusic = R"({solo = "classical", ambience = "wind"})";

// The func names are keys of the events table in pinballScene, and tid lists the four balls. Body
// 31 sets the attempt flag and body 32 clears it, which closes and reopens the plunger to press;
// 28 and 39 turn slide on and off.
constexpr std::string_view kMachine = R"({
  {type = "flipper", bid = 18, name = "left", hitmask = 45, velocity = 1.25},
  {type = "flipper", bid = 1, name = "right", hitmask = 47, velocity = 1.25},
  {type = "plunger", bid = 100, name = "plunger", hitmask = 46},
  {type = "material", sfx = "ball", 5555, 5556, 5557, 5558},
  {type = "material", sfx = "bell", 52, 54, 59, 60},
  {type = "material", sfx = "bumper", 51, 21, 44},
  {type = "material", sfx = "metal", 12, 42},
  {type = "trigger", tid = {5555, 5556, 5557, 5558},
    {bid = 32, func = "attempt", params = {false}},
    {bid = 31, func = "attempt", params = {true}},
    {bid = 28, func = "slide", params = {true}},
    {bid = 39, func = "slide", params = {false}},
  },
})";

// The settings before the list are shared by the lamps in it. The bumper glows start at alpha 0,
// the value from which bumpers starts its own count, and sit on the same bodies as the discs bump1
// to bump4.
constexpr std::string_view kLamps = R"({
  type = "image", file = "/alpha/lamp.png", layer = 2, alpha = 0, bm = "add",
  color = {255, 252, 120},
  {name = "bglow1", bid = 52, scale = 6},
  {name = "bglow2", bid = 54, scale = 6},
  {name = "bglow3", bid = 59, scale = 6},
  {name = "bglow4", bid = 60, scale = 6},
  {name = "lglow", bid = 14, scale = 5},
})";

// The lock's picture starts hidden because its body starts inactive; capture brings up both
// together.
constexpr std::string_view kMarkers = R"({
  type = "image", file = "/common/ball-bg.ser", layer = 3, color = {0, 0, 0},
  {name = "bump1", bid = 52},
  {name = "bump2", bid = 54},
  {name = "bump3", bid = 59},
  {name = "bump4", bid = 60},
  {name = "lock", bid = 14, scale = 0.3, visible = false},
  {name = "safety1", bid = 35, scale = 0.3},
  {name = "safety2", bid = 36, scale = 0.3},
})";

// The gate and the drop targets, drawn from their fixtures.
constexpr std::string_view kShapes =
    R"({type = "polygon", layer = 3, color = {0, 0, 0}, 11, 71, 72, 73})";

constexpr std::string_view kArtwork = R"({
  layer = 2, color = {255, 252, 120},
  {type = "image", file = "/bg/pinball-table.png", w = 6, h = 5},
  {type = "image", file = "/bg/pinball-horse.png", x = -0.85, y = -0.2, scale = 0.8},
  {type = "image", file = "/bg/pinball-fish.png", x = 0.35, y = -0.05, scale = 0.8},
  {type = "image", file = "/bg/pinball-portrait.png", x = -0.2, y = 1.05, scale = 0.7},
  {type = "image", file = "/common/fov2.png", w = 6, h = 5, color = {0, 0, 0}},
})";

constexpr std::string_view kClouds = R"({
  type = "clouds", image = "/common/cloud1.png", count = 30, miny = -1, maxy = 3,
  color = {233, 172, 99}, bm = "add",
})";

// Both flippers use one picture, and the negative sx mirrors it for the right one.
constexpr std::string_view kSilhouettes = R"({
  {file = "/obj/flipper.ser", bid = 18, scale = 0.5, ox = 0.5},
  {file = "/obj/flipper.ser", bid = 1, sx = -0.5, sy = 0.5, ox = 0.5},
  {file = "/obj/plunger-head.ser", bid = 100, scale = 0.5, oy = -0.125},
  {file = "/obj/plunger-arm-2.ser", 116, 117},
  {file = "/obj/plunger-arm-2.ser", angle = 3.141592653589793, 124, 125},
  {file = "/obj/plunger-arm-1.ser", 118, 119},
  {file = "/obj/plunger-base-1.ser", bid = 25, scale = 0.5},
  {file = "/obj/door.ser", angle = 1.5707963267948966, scale = 0.5, 17, 42},
  {file = "/obj/bumper.ser", scale = 0.75, 51, 21, 44},
})";

// The screen has no file: playVideo gives it a picture and stopVideo takes it away. The frame's
// 0.8 by 0.6 size and the 0.3 offset repeat the constants of the clip's placement, so a change to
// one needs the other.
constexpr std::string_view kBackglass = R"({
  layer = 2, x = 1.55, y = 1.15, color = {255, 252, 120},
  {type = "image", name = "screen-bg", file = "/bg/pinball-frame.png", w = 0.8, h = 0.6,
    oy = -0.3},
  {type = "image", name = "screen"},
  {type = "image", name = "screen-fg", file = "/lvl/pinball-screen.ser", oy = -0.3,
    color = {0, 0, 0}},
})";

// stats moves this whole layer with the view and fills the four named labels, which have no text
// of their own here.
constexpr std::string_view kPanel = R"({
  layer = 4, color = {0, 0, 0},
  {type = "image", file = "/ui/fame.ser", x = 0.5, y = -0.3, w = 1.1, h = 1.1, alpha = 0.3},
  {type = "label", alpha = 0.75, align = "center",
    {name = "stars", size = 0.15, x = 0.5, y = -0.1},
    {name = "nstars", size = 0.25, x = 0.5, y = -0.25},
    {name = "oscore", size = 0.15, x = 0.5, y = -0.4},
    {name = "bscore", size = 0.15, x = 0.5, y = -0.5},
  },
})";

// The ids come from kBalls, the list that the star triggers and extra use too, so they agree on
// which bodies are balls. Each ball gets three pictures on its one body.
TablePtr balls() {
    TablePtr images = rec({{"type", "image"}, {"scale", 0.5}});
    for (double ball : kBalls) {
        images->push(rec(
            {{"bid", ball}},
            {rec({{"file", "/common/ball-bg.ser"}, {"fixed", true}, {"color", rgb(32, 32, 32)}}),
             rec({{"file", "/common/ball.ser"}}),
             rec({{"file", "/common/ball-fg.ser"}, {"fixed", true}})}));
    }
    return images;
}

TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "pinball"); };
    return list({
        own(kMachine),
        kit::layer(1, {kit::sunsetSky(-0.5)}),
        kit::layer(2, {own(kClouds), kit::sunsetGround(-1.5), own(kArtwork), own(kLamps)}),
        own(kMarkers),
        own(kShapes),
        kit::silhouettes({own(kSilhouettes), balls(), kit::foreground("pinball")}),
        own(kBackglass),
        own(kPanel),
    });
}

Value load(Level& lvl, const kit::Services& services) {
    // Ball 5555 is left out: it starts inactive, as a spare that extra can bring in. gate takes
    // from the end, so 5558 is released first.
    TablePtr reserve = list({5556, 5557, 5558});
    lvl.data->set(key::lives, reserve);
    lvl.data->set(key::springs, Table::make());
    lvl.data->set(key::points, Table::make());
    // Sets the lists of stars and arrows and the maxscore that collect, win and lights work with,
    // so it has to run before play begins.
    buildStars(lvl);
    // Follows buildStars, which creates its images on layer 2 as well, so the backglass goes into
    // that layer after them.
    raiseBackglass(lvl);
    if (const auto& alert = lvl.game().services.alert) {
        alert(services.text("pinball.goal"), 3);
    }
    return {};
}

// The game-over duty: a lost game restarts the scene, which records it.
Value update(Level& lvl, const kit::Services& services, double dt) {
    if (isOver(lvl)) {
        // Returning here skips the backglass, so its sway and clip get no further time once the
        // game is over.
        kit::resetTop(services);
        return {};
    }
    updateBackglass(lvl, dt);
    return {};
}

} // namespace

LevelDefPtr pinballScene(const kit::Services& services) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "pinball");
    def->music = lvl::table(kMusic, "pinball");
    def->obj = objects();
    def->texts = {"pinball.goal", "pinball.magic", "pinball.extra"};
    // The spare ball waits for extra, and the lock waits for capture to enable it.
    def->inactiveBodies = {5555, kLock};
    auto on = [services](Value (*handler)(Level&, const kit::Services&)) {
        // The handler keeps its own copy of services, because it can outlive the argument of this
        // call.
        return [services, handler](Level& lvl, std::span<const Value>) {
            return handler(lvl, services);
        };
    };
    def->events["load"] = on(load);
    def->events["update"] = [services](Level& lvl, std::span<const Value> args) {
        return update(lvl, services, args.empty() ? 0 : args[0].asNumber());
    };
    def->events["playVideo"] = on(playVideo);
    def->events["stopVideo"] = [](Level& lvl, std::span<const Value>) { return stopVideo(lvl); };
    def->events["press"] = press;
    def->events["attempt"] = attempt;
    def->events["slide"] = slide;
    def->events["extra"] = extra;
    // Does no more than set the flag; the restart itself is left to update.
    def->events["lose"] = [](Level& lvl, std::span<const Value>) {
        lvl.data->set(key::over, true);
        return Value();
    };
    // buildStars names this event in the trigger of each star, with the group and the star, both
    // counted from 1, as its arguments.
    def->events["switch"] = collect;
    def->events["win"] = win;
    def->events["flipperPress"] = rotateStars;
    def->events["flush"] = flush;
    // The routines take turns with one another and with the handlers above, so what one has read
    // from the level data may have changed after a yield.
    def->co["gate"] = gate;
    def->co["lives"] = lives;
    def->co["magnet"] = magnet;
    def->co["ramp"] = ramp;
    def->co["bumpers"] = bumpers;
    def->co["safety"] = safety;
    def->co["lights"] = lights;
    def->co["springs"] = springs;
    def->co["stats"] = stats;
    return def;
}

} // namespace marbellow
