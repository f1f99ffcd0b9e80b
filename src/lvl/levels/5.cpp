// Level 5, the Ferris wheel: the ball is launched into the hook as it passes over the plunger
// and rides the wheel over the top. The tip follows the ball and the hook's height.

#include "core/level/checked_ids.hpp"
#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"

#include <box2d/box2d.h>
#include <numbers>

namespace marbellow {

namespace {

// Chooses a tip on each update from two flags and one live position. Triggers send true or false
// to the ready handler, which stores it in lvl.data; the update handler raises the hint event, and
// hint() reads that flag, the noreturn flag and the hook's height. The rest is table text gathered
// by objects(), whose body ids must agree with those used in hint().
constexpr std::string_view kData = R"({
  title = "5", map = "5.ser", prevlevel = "4", nextlevel = "6", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "piano90", ambience = "wind", drums = "drums100"})";

constexpr std::string_view kPlunger = R"({type = "plunger", bid = 100, hitmask = 9})";

// Body 3 raises the flag, and bodies 5 and 11 lower it. The flag holds whatever the last of them
// to fire has sent.
constexpr std::string_view kReady = R"({
  {type = "trigger", bid = 3, func = "ready", params = {true}},
  {type = "trigger", bid = 5, func = "ready", params = {false}},
  {type = "trigger", bid = 11, func = "ready", params = {false}},
})";

constexpr std::string_view kSounds = R"({
  {type = "material", bid = 7, sfx = "metal"},
  {type = "jointsfx", jid = 2, sfx = "wheel", minspeed = 0, maxspeed = 8},
  {type = "jointsfx", jid = 23, sfx = "heavygrind", minspeed = 0, maxspeed = 4, pitch = 0.5},
})";

constexpr std::string_view kFence =
    R"({type = "image", file = "/bg/fence.png", x = 1.35, y = -0.4, w = 2, fill = "tile",
        scale = 1.5})";

constexpr std::string_view kMachine = R"({
  {file = "/lvl/5-pinion.ser", bid = 7},
  {file = "/lvl/5-hub.ser", bid = 12},
})";

// Bodies 32 to 54 make 23 blocks, and the hook on body 56 makes 24 gondolas, all drawn with the
// same offset.
constexpr std::string_view kGondolas = R"({
  {file = "/lvl/5-hook.ser", bid = 56, ox = 0, oy = 0.3},
  {file = "/lvl/5-block.ser", ox = 0, oy = 0.3, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
   44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54},
})";

constexpr b2d::Id kHook = 56;
// A height in the Box2D world, where a smaller y is lower here. The test is strict, so a hook at
// exactly 1.2 does not count as down.
constexpr double kHookDown = 1.2;

TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "5"); };
    return lvl::list({
        own(kPlunger),
        kit::exitAt(15),
        own(kReady),
        kit::noreturnAt(10),
        kit::pits({14}),
        kit::stuck({5}),
        kit::waypoints({{3, 1}, {4, 2}, {10, 3, true}}),
        kit::ballMaterial(),
        own(kSounds),
        kit::layer(
            1, {kit::sunsetSky(0.3), kit::comet(-0.3, 0.6, "beginning"), kit::sunGlow(1.3, 0.4)}),
        kit::layer(2, {kit::clouds({.count = 70}), kit::sunsetGround(-0.6), own(kFence)}),
        kit::silhouettes({
            own(kMachine),
            kit::plungerImages({.number = 1, .longArms = true, .baseBody = 111}),
            lvl::rec({{"file", "/lvl/5-wheel.ser"},
                      {"bid", 31},
                      {"scale", 2.435},
                      {"angle", std::numbers::pi / 2.15}}),
            own(kGondolas),
            kit::ballImages(),
            kit::foreground("5"),
        }),
    });
}

// The first rule that holds picks the tip: past the point of no return, hold on; ready with the
// hook down, launch now; otherwise the proverb.
void hint(Level& lvl) {
    // Tested first so that a ready flag still set cannot bring back the launch tip once the ball
    // is past this point.
    if (kit::isSet(lvl, kit::key::noreturn)) {
        kit::showTip(lvl, {3, "level5.hint3", kHook, 0, -0.9});
        return;
    }
    const double hookY = checked::body(lvl, kHook)->raw()->GetPosition().y;
    // With ready set, a hook at 1.1 gives the launch tip and one at 1.3 falls through to the
    // proverb. The height is read afresh on each call, so the choice changes as the wheel turns.
    if (kit::isSet(lvl, "ready") && hookY < kHookDown) {
        kit::showTip(lvl, {5, "level5.hint2", kHook, 0, -0.9});
        return;
    }
    kit::showTip(lvl, {3, "level5.hint", 3, 0.3, -0.2});
}

} // namespace

LevelDefPtr level5(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "5");
    def->music = lvl::table(kMusic, "5");
    def->obj = objects();
    def->texts = {"level5.hint", "level5.hint2", "level5.hint3"};
    // A call without arguments counts as ready; otherwise the first argument is stored as it came.
    def->events["ready"] = [](Level& lvl, std::span<const Value> args) {
        lvl.data->set("ready", args.empty() ? Value(true) : args[0]);
        return Value();
    };
    def->events["hint"] = [](Level& lvl, std::span<const Value>) {
        hint(lvl);
        return Value();
    };
    def->events["update"] = [](Level& lvl, std::span<const Value>) {
        lvl.event("hint");
        return Value();
    };
    return def;
}

} // namespace marbellow
