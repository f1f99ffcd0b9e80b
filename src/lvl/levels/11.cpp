// Level 11, the workshop at sunset: a short plunger, a door, two pulsing wheels and a tray on a
// slow oscillator carry the ball to the exit; a full pull takes the bonus shelf over the door.
// Its exit leads to the hidden level 55, and it shows no tip.

#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"

#include <numbers>

namespace marbellow {

namespace {

// Builds the level purely from data: text tables where the values are plain, and records made in
// code where an angle or speed is computed from pi. level11 puts the parsed tables and the list
// from objects() into a new LevelDef and registers no events, so the wheels and the tray move only
// through the pulse and oscillator objects in that list. Those name joints, while the images name
// bodies, and both sets of numbers have to agree with the map.
constexpr double kPi = std::numbers::pi;

constexpr std::string_view kData = R"({
  title = "11", map = "11.ser", prevlevel = "10", nextlevel = "55", ball = 55,
})";

constexpr std::string_view kMusic =
    R"({solo = "chords134", drums = "drums120b", ambience = "indoor"})";

constexpr std::string_view kDoor = R"({type = "door", bid = 12, wheel = 32, hitmask = 24})";

// This record gives only the plunger's behaviour; its pictures come from kit::plungerImages in
// objects(), with base body 111.
constexpr std::string_view kPlunger = R"({type = "plunger", bid = 100, hitmask = 23})";

// Drives a joint in steps, with dutycycle as the driven share of the period. Both calls below give
// one second of drive, 2 × 0.5 and 4 × 0.25, and at pi/2 per second that is a quarter turn, the
// same angle as snap. Changing the period alone would break that match.
TablePtr pulse(double joint, double period, double dutycycle) {
    return lvl::rec({{"type", "pulse"},
                     {"jid", joint},
                     {"period", period},
                     {"dutycycle", dutycycle},
                     {"speed", kPi / 2},
                     {"acceleration", 20},
                     {"snap", kPi / 2}});
}

// The speed limits are equal and opposite, so the triangle wave averages to zero over its period
// of 8 and the tray goes back and forth instead of creeping one way.
constexpr std::string_view kOscillator = R"({type = "oscillator", jid = 6, wave = "triangle",
  period = 8, minspeed = -2, maxspeed = 2, acceleration = 20})";

constexpr std::string_view kPulseSound =
    R"({type = "jointsfx", jid = 1, sfx = "pulse", volume = 1, minspeed = 0, maxspeed = 2})";

constexpr std::string_view kWall = R"({type = "image", layer = 1,
  {file = "/bg/wall2g2.png", w = 6, h = 5, bm = "add", alpha = 0.75},
  {file = "/bg/wall2b.png", w = 6, h = 5, fill = "tile", alpha = 0.5, bm = "add"},
})";

// The mid-ground and the sunset's glare through the window, the glow's half and its mirror.
constexpr std::string_view kRoom = R"({type = "image", layer = 2,
  {file = "/fg/11b.ser", w = 6, h = 5, color = {181, 155, 126}},
  {file = "/alpha/sunset3w.png", x = -2.6, y = 1.25, w = 2.56, h = 2.56, ox = 1.28},
  {file = "/alpha/sunset3w.png", x = -2.6, y = 1.25, w = 2.56, h = 2.56, ox = 1.28, sx = -1},
})";

// The gear image here is for body 3. Body 6 uses the same file but is added in objects(), because
// its angle is computed from kPi.
constexpr std::string_view kMachine = R"({
  {file = "/obj/door-wheel.ser", bid = 32},
  {file = "/obj/door.ser", bid = 12, ox = 0.2, oy = 0},
  {file = "/lvl/11-gear.ser", bid = 3},
})";

// Some bodies have two roles, so a renumbering must reach both entries: 25 is a bonus point and
// the first waypoint, and 28 is the point of no return and the last waypoint.
TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "11"); };
    return lvl::list({
        own(kDoor),
        own(kPlunger),
        kit::stuck({11}),
        kit::exitAt(15),
        kit::bonusAt(25, true),
        kit::bonusAt(26, false),
        kit::noreturnAt(28),
        kit::waypoints({{25, 1}, {35, 2}, {28, 3, true}}),
        pulse(1, 2, 0.5),
        pulse(2, 4, 0.25),
        own(kOscillator),
        kit::ballMaterial(),
        own(kPulseSound),
        own(kWall),
        own(kRoom),
        kit::silhouettes({
            own(kMachine),
            lvl::rec({{"file", "/lvl/11-gear.ser"}, {"bid", 6}, {"angle", -kPi / 2}}),
            lvl::rec({{"file", "/lvl/11-wheel.ser"}, {"bid", 16}}),
            kit::ballImages(),
            kit::plungerImages(
                {.number = 1, .base = kit::kPlungerBase2, .baseBody = 111, .lowerArmsFirst = true}),
        }),
        kit::layer(4, {lvl::rec({{"type", "image"},
                                 {"file", "/fg/11.ser"},
                                 {"w", 6},
                                 {"h", 5},
                                 {"color", lvl::rgb(0, 0, 0)}})}),
    });
}

} // namespace

LevelDefPtr level11(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "11");
    def->music = lvl::table(kMusic, "11");
    def->obj = objects();
    return def;
}

} // namespace marbellow
