// Level 12: past a door, the ball rolls over the flipper, which must hit it just as it arrives to
// throw it up onto the crank track to the exit. Birds sit on a wire under the evening sky; tips
// coach the player at the flipper, on the way and at the exit, and change once the ball is lost.

#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/evening.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"

namespace marbellow {

namespace {

// Sets up the level from text tables and steers its tips through three events. Triggers in
// kCoaching call "ready", "loss" and "win" as the ball reaches their bodies, and each handler asks
// for one tip. The handlers share a single piece of state, a flag in the level's data that "loss"
// sets and "ready" reads to choose between two tips at the flipper. level12 joins the tables, the
// object list, the text keys and the handlers into one LevelDef.
constexpr std::string_view kData = R"({
  title = "12", map = "12.ser", prevlevel = "55", nextlevel = "13", ball = 55,
})";

constexpr std::string_view kMusic = R"({
  solo = "chords80", drums = "ambientdrums80", nature = "birdsong", ambience = "wind",
})";

constexpr std::string_view kMachine = R"({
  {type = "flipper", bid = 33, hitmask = 11},
  {type = "door", bid = 41, wheel = 36, hitmask = 29},
})";

// Two triggers share the "ready" event and differ only in the parameter: body 8 sends true for a
// flipper tip, body 42 sends false for the goal tip. Body 42 is also the second waypoint, and body
// 30 is also the point of no return and the last waypoint.
constexpr std::string_view kCoaching = R"({
  {type = "trigger", bid = 8, func = "ready", params = {true}},
  {type = "trigger", bid = 42, func = "ready", params = {false}},
  {type = "trigger", bid = 5, func = "loss"},
  {type = "trigger", bid = 30, func = "win"},
})";

// Joint 68 uses the same sound as joint 60 at one and a half times the pitch, and its speed range
// reaches twice as high.
constexpr std::string_view kGrind = R"({
  {type = "jointsfx", jid = 60, sfx = "grind", pitch = 1, minspeed = 0, maxspeed = 1.5},
  {type = "jointsfx", jid = 68, sfx = "grind", pitch = 1.5, minspeed = 0, maxspeed = 3},
})";

constexpr std::string_view kPole =
    R"({type = "image", file = "/obj/pole.ser", x = -2.75, y = -0.3, scale = 1.5})";

// A bird on the wire, playing its frames forward and back.
TablePtr bird(std::string_view images, double x, double scale, double frameDelay) {
    // The height is fixed so that all birds sit on the same wire. Nine frames at 3/60 s take 27/60
    // s one way, and at 2/60 s only 18/60 s, so the two birds do not move in step.
    return lvl::rec({{"type", "animation"},
                     {"images", images},
                     {"x", x},
                     {"y", 1.12},
                     {"scale", scale},
                     {"nframes", 9},
                     {"cycle", "bounce"},
                     {"delay", frameDelay}});
}

// The birds on the wire strung from the pole, one of them pecking.
TablePtr birdsOnTheWire(const TablePtr& pole) {
    // Neither the birds nor the pole set a colour of their own; the enclosing record gives it to
    // all three.
    return lvl::rec({{"color", lvl::rgb(70, 68, 60)}},
                    {bird("/anim/bird%d.ser", -2, 1.8, 3.0 / 60),
                     bird("/anim/birdpecking%d.ser", -2.2, 2.9, 2.0 / 60), pole});
}

// Each crank image serves two bodies whose numbers differ by 8: 78 and 86, 80 and 88, 81 and 89.
// The third shape needs a smaller offset, -0.126 instead of -0.25.
constexpr std::string_view kMachineImages = R"({
  {file = "/obj/door-wheel.ser", bid = 36},
  {file = "/obj/door.ser", bid = 41, ox = 0.2, oy = 0},
  {file = "/lvl/12-crank-1.ser", ox = 0, oy = -0.25, 78, 86},
  {file = "/lvl/12-crank-2.ser", ox = 0, oy = -0.25, 80, 88},
  {file = "/lvl/12-crank-3.ser", ox = 0, oy = -0.126, 81, 89},
  {file = "/lvl/12-flipper.ser", bid = 33, ox = 0.25, oy = 0},
})";

constexpr std::string_view kGears = R"({file = "/obj/gear-ten.ser", 19, 35})";

TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "12"); };
    return lvl::list({
        own(kMachine),
        kit::exitAt(24),
        kit::noreturnAt(30),
        kit::stuck({28}),
        kit::pits({34}),
        own(kCoaching),
        kit::waypoints({{18, 1}, {42, 2}, {30, 3, true}}),
        kit::ballMaterial(),
        own(kGrind),
        kit::layer(1, {kit::eveningSky()}),
        kit::layer(2,
                   {kit::eveningClouds(0.75), kit::eveningLand(-0.5), birdsOnTheWire(own(kPole))}),
        kit::silhouettes({
            own(kMachineImages),
            kit::ballImages(),
            own(kGears),
            kit::foreground("12"),
        }),
    });
}

// The key of the flag in the level's data; the event of the same name is registered separately.
constexpr std::string_view kLoss = "loss";

// This tip and kPress share one place, and the remaining three share another, so moving a tip
// means moving the others of its group too.
constexpr kit::Tip kFlipper{5, "level12.flipper", 11, 0.4, -0.15};
constexpr kit::Tip kPress{5, "level12.press", 11, 0.4, -0.15};
constexpr kit::Tip kGoal{5, "level12.goal", 30, 0, -0.1};
constexpr kit::Tip kProverb{5, "level12.hint", 30, 0, -0.1};
constexpr kit::Tip kWin{5, "level12.win", 30, 0, -0.1};

} // namespace

LevelDefPtr level12(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "12");
    def->music = lvl::table(kMusic, "12");
    def->obj = objects();
    // Lists the text key of each tip defined above; a new tip needs its key here as well.
    def->texts = {"level12.flipper", "level12.press", "level12.goal", "level12.hint",
                  "level12.win"};
    def->events["ready"] = [](Level& lvl, std::span<const Value> args) {
        // A call without parameters counts as false and shows the goal tip; testing for that first
        // keeps args[0] from being read on an empty span.
        if (args.empty() || !isTrue(args[0])) {
            kit::showTip(lvl, kGoal);
        } else {
            kit::showTip(lvl, kit::isSet(lvl, kLoss) ? kPress : kFlipper);
        }
        return Value();
    };
    def->events["loss"] = [](Level& lvl, std::span<const Value>) {
        // The flag is set whether or not the tip gets shown, and no handler here clears it, so
        // later "ready" calls with true choose kPress over kFlipper.
        lvl.data->set(kLoss, true);
        kit::showTip(lvl, kProverb);
        return Value();
    };
    def->events["win"] = [](Level& lvl, std::span<const Value>) {
        kit::showTip(lvl, kWin);
        return Value();
    };
    return def;
}

} // namespace marbellow
