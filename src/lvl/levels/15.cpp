// Level 15: a sawtooth piston kicks the ball onto a staircase that crank pairs keep climbing; from
// the top it drops onto the flipper, whose flip takes the ordinary route and whose raised bar
// the hidden bonus route.

#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"

#include <numbers>

namespace marbellow {

namespace {

using lvl::rec;

// Assembles the level from text tables, a backdrop built in code and one tip. The piston, flipper
// and triggers are plain records in the object list, so no handler is written here;
// kit::tipWhenReady links the proverb to the "ready" call made by the trigger in kReady. level15
// fills a new LevelDef with the results.
constexpr std::string_view kData = R"({
  title = "15", map = "15.ser", prevlevel = "14", nextlevel = "16", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "chords86", drums = "drums120c"})";

constexpr std::string_view kFlipper =
    R"({type = "flipper", bid = 3, hitmask = 23, velocity = 3.5})";

// The jid is a joint number and separate from the bid of the flipper, although both are 3.
// kMotorSound follows the same joint, so the two records must name the same jid. The time of 1 is
// half the period.
constexpr std::string_view kPiston = R"({
  type = "oscillator", jid = 3, wave = "sawtooth", period = 2, minspeed = -1, maxspeed = 1,
  acceleration = 20, time = 1,
})";

constexpr std::string_view kMotorSound =
    R"({type = "jointsfx", jid = 3, sfx = "motor", pitch = 1, minspeed = 0, maxspeed = 0.5})";

constexpr std::string_view kReady =
    R"({type = "trigger", bid = 53, func = "ready", params = {true}})";

constexpr std::string_view kFov = R"({
  type = "image", file = "/common/fov3.png", w = 6, h = 5, color = {0, 0, 0},
})";

constexpr std::string_view kReveal =
    R"({type = "polygon", name = "reveal", bid = 1001, color = {0, 0, 0}})";

// Bare numbers list the bodies that share an image: each of the three crank shapes is drawn on two
// bodies, and the gear on nine.
constexpr std::string_view kMachine = R"({
  {file = "/lvl/15-crank-a.ser", ox = 0, oy = -0.15, 30, 19},
  {file = "/lvl/15-crank-b.ser", 20, 31},
  {file = "/lvl/15-crank-c.ser", ox = 0, oy = -0.15, 17, 28},
  {file = "/lvl/15-gear.ser", 13, 14, 21, 34, 36, 38, 43, 45, 51},
  {file = "/lvl/15-piston.ser", bid = 12},
  {file = "/lvl/15-flipper.ser", bid = 3, ox = 0.25, oy = 0},
})";

// The tiled layer is larger than the 6 by 5 picture beneath it because it is turned by pi/7, about
// 26 degrees. Covering that picture at this angle takes roughly 7.6 by 7.1, which 8 by 8 exceeds;
// a smaller size would leave corners bare.
TablePtr diagonalBackdrop() {
    return rec({{"type", "image"}}, {rec({{"file", "/bg/diagonalg.png"}, {"w", 6}, {"h", 5}}),
                                     rec({{"file", "/bg/diagonal.png"},
                                          {"w", 8},
                                          {"h", 8},
                                          {"angle", -std::numbers::pi / 7},
                                          {"fill", "tile"},
                                          {"scale", 0.75},
                                          {"alpha", 0.5}})});
}

// Body 53 is both the "ready" trigger and the first waypoint. The third waypoint is given twice,
// at 25 for the ordinary route and 39 for the bonus route, since the ball takes one or the other.
TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "15"); };
    return lvl::list({
        own(kFlipper),
        own(kPiston),
        kit::ballMaterial(),
        own(kMotorSound),
        kit::bonusAt(39, true),
        kit::exitAt(40),
        kit::exitAt(24),
        kit::noreturnAt(25),
        kit::noreturnAt(48),
        kit::stuck({52}),
        own(kReady),
        kit::waypoints({{53, 1}, {52, 2}, {25, 3, true}, {39, 3, true}}),
        kit::layer(1, {diagonalBackdrop()}),
        kit::layer(2, {own(kFov), own(kReveal)}),
        kit::silhouettes({own(kMachine), kit::ballImages(), kit::foreground("15")}),
    });
}

// The tip is placed by body 3, the flipper, and raised 0.3 from it.
constexpr kit::Tip kProverb{5, "level15.hint", 3, 0, 0.3};

} // namespace

LevelDefPtr level15(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "15");
    def->music = lvl::table(kMusic, "15");
    def->obj = objects();
    def->texts = {"level15.hint"};
    kit::tipWhenReady(*def, kProverb);
    return def;
}

} // namespace marbellow
