// Level 7, the gate: a lift whose motor follows a sawtooth raises the ball onto a chain, which
// carries it to a door. Beyond the door a bridge on the lift's yoke crosses the pit only at one
// moment of each lift cycle, so the door must be tapped open in time. Each tip is asked for once,
// when its trigger fires, and is lost if another tip is still on screen.

#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"

namespace marbellow {

namespace {

// Ties four triggers to five tips. Each trigger in kTips names a handler, and each handler shows
// one tip; intro and win are fixed, while ready chooses by whether a loss has been recorded in
// lvl.data. The lift, door and chain are plain table data gathered by objects(), with no handler
// of their own here.
constexpr std::string_view kData = R"({
  title = "7", map = "7.ser", prevlevel = "6", nextlevel = "8", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "tabla110", ambience = "indoor"})";

// The wheel, body 32, is drawn in kRelief, on a layer apart from the door itself.
constexpr std::string_view kDoor = R"({type = "door", bid = 28, wheel = 32, hitmask = 16})";

// Body 20 is also the point of no return and the last waypoint, so the win tip comes as the ball
// passes it.
constexpr std::string_view kTips = R"({
  {type = "trigger", bid = 26, func = "intro"},
  {type = "trigger", bid = 33, func = "ready", params = {true}},
  {type = "trigger", bid = 7, func = "loss"},
  {type = "trigger", bid = 20, func = "win"},
})";

// The motor and its sound name the same joint. The sound's limits, 0.25 and 1.5, lie within the
// motor's range of -2 to 2.
constexpr std::string_view kMotor = R"({
  {type = "oscillator", jid = 1, wave = "sawtooth", period = 2, minspeed = -2, maxspeed = 2,
   acceleration = 20, time = 1},
  {type = "jointsfx", jid = 1, sfx = "motor", minspeed = 0.25, maxspeed = 1.5, pitch = 1},
})";

constexpr std::string_view kWall = R"({type = "image", layer = 1,
  {file = "/bg/wall2g.png", w = 6, h = 5},
  {file = "/bg/wall2b.png", w = 6, h = 5, fill = "tile", alpha = 0.5, bm = "add"},
})";

constexpr std::string_view kRelief = R"({type = "image", layer = 2,
  {file = "/lvl/7-relief.ser", w = 6, h = 5, color = {90, 72, 54}},
  {file = "/obj/door-wheel.ser", bid = 32, color = {90, 72, 54}},
  {file = "/common/fov2.png", w = 6, h = 5, color = {0, 0, 0}},
})";

// The two link images alternate along the chain: 52 takes the second, 53 the first, 54 the second,
// 56 the first, and so on to 68. Number 55 is in neither list.
constexpr std::string_view kMachine = R"({
  {file = "/lvl/7-piston.ser", bid = 5, ox = 1.93, oy = -0.48},
  {file = "/lvl/7-gear-small.ser", 21, 25},
  {file = "/lvl/7-gear-large.ser", 10, 22, 31, 51},
  {file = "/lvl/7-link-1.ser", 53, 56, 58, 60, 62, 64, 66, 68},
  {file = "/lvl/7-link-2.ser", 52, 54, 57, 59, 61, 63, 65, 67},
  {file = "/lvl/7-door.ser", bid = 28, ox = 0, oy = -0.15},
})";

TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "7"); };
    return lvl::list({
        own(kDoor),
        kit::exitAt(24),
        kit::noreturnAt(20),
        own(kTips),
        kit::waypoints({{33, 1}, {34, 2}, {20, 3, true}}),
        own(kMotor),
        kit::ballMaterial(),
        own(kWall),
        own(kRelief),
        kit::silhouettes({
            own(kMachine),
            kit::ballImages(),
            kit::foreground("7"),
        }),
    });
}

// Only the key of the flag in lvl.data. The event of the same name is spelled out separately in
// kTips and in level7(), so changing this does not rename it.
constexpr std::string_view kLoss = "loss";

// The three door tips share one anchor, body 28 with the same offset, so they appear in the same
// place.
constexpr kit::Tip kIntro{3, "level7.door", 28, -0.2, 0.4};
constexpr kit::Tip kPress{3, "level7.press", 28, -0.2, 0.4};
constexpr kit::Tip kPressAgain{3, "level7.press2", 28, -0.2, 0.4};
constexpr kit::Tip kLost{3, "level7.loss", 20, 0.05, -0.1};
constexpr kit::Tip kWon{3, "level7.win", 20, 0.05, -0.1};

// The handler keeps a reference to the tip, not a copy, so the tip must outlive the level
// definition. The constants above do; a temporary passed here would leave the handler with a
// dangling reference.
void showOnce(LevelDef& def, std::string_view event, const kit::Tip& tip) {
    def.events[std::string(event)] = [&tip](Level& lvl, std::span<const Value>) {
        kit::showTip(lvl, tip);
        return Value();
    };
}

} // namespace

LevelDefPtr level7(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "7");
    def->music = lvl::table(kMusic, "7");
    def->obj = objects();
    def->texts = {"level7.door", "level7.press", "level7.press2", "level7.loss", "level7.win"};
    showOnce(*def, "intro", kIntro);
    showOnce(*def, "win", kWon);
    // Here a missing argument counts as false and shows nothing.
    def->events["ready"] = [](Level& lvl, std::span<const Value> args) {
        if (!args.empty() && isTrue(args[0])) {
            // On a first try the flag is unset and kPress is chosen; after a loss it is
            // kPressAgain.
            kit::showTip(lvl, kit::isSet(lvl, kLoss) ? kPressAgain : kPress);
        }
        return Value();
    };
    // The flag is set whether or not the tip gets onto the screen, so the next ready event still
    // knows of the loss.
    def->events["loss"] = [](Level& lvl, std::span<const Value>) {
        lvl.data->set(kLoss, true);
        kit::showTip(lvl, kLost);
        return Value();
    };
    return def;
}

} // namespace marbellow
