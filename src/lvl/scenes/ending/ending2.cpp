// The end that level 54's bonus leads to: the game's name stands in the sky, the view sinks
// through the title's landscape to a pianist in a room below ground and the picture turns white
// with the closing word; then the title scene, under the statistics.

#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/scenes/ending/landscape.hpp"

#include <algorithm>

namespace marbellow {

namespace {

using lvl::rec;
using lvl::rgb;

constexpr std::string_view kData = R"({
  title = "ending", map = "title.ser", prevlevel = "54", nextlevel = "title", nopause = true,
})";

constexpr std::string_view kMusic = R"({solo = "finale"})";

constexpr double kRoomY = -5;
// The shot list in seconds from the start of `outro`: the view begins to sink at 5, rests at 20,
// leaves for the room at 25 and reaches it at 45; the picture is white at 50 and the scene ends at
// about 60.
constexpr double kNameSeconds = 5;
constexpr double kLandscapeSeconds = 15;
constexpr double kFlockSeconds = 5;
constexpr double kRoomSeconds = 20;
constexpr double kWhiteOutSeconds = 5;
constexpr double kWhiteSeconds = 10;

constexpr std::string_view kRoom = R"({
  {type = "image", file = "/bg/wall2g.png", y = -5, w = 6, h = 5},
  {type = "image", file = "/bg/wall2b.png", y = -5, w = 6, h = 5, fill = "tile", alpha = 0.5,
    bm = "add"},
  {type = "image", file = "/common/fov2.png", y = -5, w = 6, h = 5, color = {0, 0, 0}},
})";

constexpr std::string_view kPianist = R"({
  {type = "animation", name = "pianist", images = "/anim/pianist%d.ser", nframes = 18,
    cycle = "loop", delay = 0.1, scale = 2.5, x = 0.1, y = -5.25},
  {type = "image", file = "/fg/ending.ser", y = -5, w = 6, h = 5},
})";

// Each parsed table goes in as one value, so it becomes a nested list at the end of its layer.
// `birdsWait` equals `kNameSeconds` + `kLandscapeSeconds` and has to follow them if they change,
// or the flock misses the pause kept for it.
TablePtr objects(const kit::Services& services) {
    ending::Landscape scene;
    scene.birdsWait = 20;
    scene.closingY = kRoomY;
    scene.backdrop = {lvl::table(kRoom, "ending2")};
    scene.front = {lvl::table(kPianist, "ending2")};
    scene.top = {ending::label(services, "marbellow", "game.name", 4, false, 1)};
    return ending::landscape(services, scene);
}

void setCamera(Level& lvl, double y, double speed) {
    lvl.data->set("camera", rec({{"x", 0}, {"y", y}, {"speed", speed}}));
}

// `services` is taken by value so that the coroutine's frame holds its own copy across the
// suspensions.
Routine outro(Level& lvl, double, kit::Services services) {
    co_yield kNameSeconds;
    // Speed is distance over time: 4 m down from the height set at `load` in 15 s, about 0.27 m/s.
    // The second descent covers 5 m in 20 s, 0.25 m/s.
    setCamera(lvl, 0, 4 / kLandscapeSeconds);
    co_yield kLandscapeSeconds;
    co_yield kFlockSeconds;
    setCamera(lvl, kRoomY, -kRoomY / kRoomSeconds);
    co_yield kRoomSeconds;
    const double t0 = kit::levelTime(lvl);
    // The time is read again after each step, so the fraction follows the level's clock and not
    // the number of steps: 2.5 s after `t0` it is 0.5.
    for (double t = t0; t <= t0 + kWhiteOutSeconds; t = kit::levelTime(lvl)) {
        ending::whiteOut(lvl, std::min((t - t0) / kWhiteOutSeconds, 1.0));
        co_yield 0;
    }
    co_yield kWhiteSeconds;
    ending::finish(lvl, services);
}

} // namespace

LevelDefPtr ending2Scene(const kit::Services& services) {
    auto def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "ending2");
    def->music = lvl::table(kMusic, "ending2");
    def->obj = objects(services);
    def->texts = {"credits.end", "game.name"};
    def->events["load"] = [services](Level& lvl, std::span<const Value>) {
        // The view must start at the height of the "marbellow" label, and the first speed in
        // `outro` counts on this 4.
        lvl.view->setScene(0, 4);
        ending::relabel(lvl, services, {{"end", "credits.end"}, {"marbellow", "game.name"}});
        return Value();
    };
    def->co["rustle"] = ending::rustle;
    def->co["outro"] = [services](Level& lvl, double dt) { return outro(lvl, dt, services); };
    return def;
}

} // namespace marbellow
