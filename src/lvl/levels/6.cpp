// Level 6, the climbing stairs: moving steps lift the ball from step to step, driven by crank
// wheels in the world file alone. While the ball waits on the plunger, a proverb counsels patience.

#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"

namespace marbellow {

namespace {

// Decides by one flag whether the tip is asked for. Two triggers send true or false to the ready
// handler, which keeps the value in lvl.data; the update handler raises the hint event, and the
// hint handler shows the tip only while the flag is true. No code here drives the stairs, so the
// tables merely give bodies their images, sounds and roles.
constexpr std::string_view kData = R"({
  title = "6", map = "6.ser", prevlevel = "5", nextlevel = "7", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "piano90", ambience = "wind", drums = "drums100"})";

constexpr std::string_view kPlunger = R"({type = "plunger", bid = 100, hitmask = 3})";

// Body 12 raises the flag and body 35 lowers it. A ball that comes back to body 12 therefore
// brings the tip back.
constexpr std::string_view kReady = R"({
  {type = "trigger", bid = 12, func = "ready", params = {true}},
  {type = "trigger", bid = 35, func = "ready", params = {false}},
})";

constexpr std::string_view kWheelSound =
    R"({type = "jointsfx", jid = 13, sfx = "wheel", minspeed = 0, maxspeed = 2})";

constexpr std::string_view kFence =
    R"({type = "image", file = "/bg/fence.png", x = -1.5, y = 0, w = 2.2, fill = "tile",
        scale = 1.5})";

// The six steps share one image and one offset, so a change to the artwork's origin has to be made
// in all six rows. The gears reuse a single image too, with body 10 at 0.6 of the size.
constexpr std::string_view kMachine = R"({
  {file = "/lvl/6-step.ser", bid = 16, ox = 0, oy = -0.4},
  {file = "/lvl/6-step.ser", bid = 20, ox = 0, oy = -0.4},
  {file = "/lvl/6-step.ser", bid = 24, ox = 0, oy = -0.4},
  {file = "/lvl/6-step.ser", bid = 5, ox = 0, oy = -0.4},
  {file = "/lvl/6-step.ser", bid = 6, ox = 0, oy = -0.4},
  {file = "/lvl/6-step.ser", bid = 11, ox = 0, oy = -0.4},
  {file = "/lvl/6-gear.ser", bid = 7},
  {file = "/lvl/6-gear.ser", bid = 10, scale = 0.6},
  {file = "/lvl/6-gear.ser", bid = 27},
})";

// Some bodies have two roles: 12 is in the stuck list and raises the ready flag, 35 is the fourth
// waypoint and lowers it, and 26 is the last waypoint and the point of no return.
TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "6"); };
    return lvl::list({
        own(kPlunger),
        kit::exitAt(4),
        kit::noreturnAt(26),
        kit::stuck({12}),
        own(kReady),
        kit::waypoints({{39, 1}, {40, 2}, {46, 3}, {35, 4}, {26, 5, true}}),
        own(kWheelSound),
        kit::ballMaterial(),
        kit::layer(1, {kit::sunsetSky(0.7), kit::sunGlow(1.1, 0.8)}),
        kit::layer(2,
                   {kit::clouds({.miny = 0.5, .count = 70}), kit::sunsetGround(-0.2), own(kFence)}),
        kit::silhouettes({
            own(kMachine),
            kit::plungerImages({.number = 1, .baseBody = 111}),
            kit::ballImages(),
            kit::foreground("6"),
        }),
    });
}

// Anchored to body 26, the point of no return, not to the plunger where the ball waits.
constexpr kit::Tip kPatience{0.5, "level6.hint", 26, 0, 0.3};

} // namespace

LevelDefPtr level6(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "6");
    def->music = lvl::table(kMusic, "6");
    def->obj = objects();
    def->texts = {"level6.hint"};
    // A call without arguments counts as true.
    def->events["ready"] = [](Level& lvl, std::span<const Value> args) {
        lvl.data->set("ready", args.empty() ? Value(true) : args[0]);
        return Value();
    };
    // The flag is tested here and not in update, so the rule holds for whatever raises the hint
    // event.
    def->events["hint"] = [](Level& lvl, std::span<const Value>) {
        if (kit::isSet(lvl, "ready")) {
            kit::showTip(lvl, kPatience);
        }
        return Value();
    };
    def->events["update"] = [](Level& lvl, std::span<const Value>) {
        lvl.event("hint");
        return Value();
    };
    return def;
}

} // namespace marbellow
