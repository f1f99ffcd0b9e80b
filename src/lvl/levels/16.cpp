// Level 16: the ball waits behind a door; past it, a second door on the ordinary route and a flip
// up into the hidden bonus route. The proverb stays up for as long as hints are on.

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
using lvl::rgb;

constexpr std::string_view kData = R"({
  title = "16", map = "16.ser", prevlevel = "15", nextlevel = "17", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "chords86", drums = "drums120c"})";

constexpr std::string_view kMachine = R"({
  {type = "flipper", bid = 12, hitmask = 15},
  {type = "door", bid = 17, opentime = 3, closetime = 2, wheel = 34, hitmask = 19},
  {type = "door", bid = 23, opentime = 3, closetime = 2, hitmask = 28},
})";

constexpr std::string_view kFov = R"({
  type = "image", file = "/common/fov3.png", w = 6, h = 5, color = {0, 0, 0},
})";

constexpr std::string_view kReveal =
    R"({type = "polygon", name = "reveal", bid = 1001, color = {0, 0, 0}})";

constexpr std::string_view kDoors = R"({file = "/obj/doorb.ser", ox = 0.2, oy = 0, 17, 23})";

constexpr std::string_view kFlipper =
    R"({file = "/lvl/16-flipper.ser", bid = 12, ox = 0.2, oy = 0})";

constexpr std::string_view kWheel = R"({file = "/obj/door-wheel.ser", bid = 34})";

TablePtr diagonalBackdrop() {
    return rec({{"type", "image"}}, {rec({{"file", "/bg/diagonalg.png"}, {"w", 6}, {"h", 5}}),
                                     rec({{"file", "/bg/diagonal.png"},
                                          {"w", 6},
                                          {"h", 5},
                                          {"angle", std::numbers::pi / 7},
                                          {"fill", "tile"},
                                          {"alpha", 0.5}})});
}

TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "16"); };
    return lvl::list({
        own(kMachine),
        kit::ballMaterial(),
        kit::exitAt(24),
        kit::bonusAt(10, false),
        kit::noreturnAt(20),
        kit::exitAt(32, 1.5),
        kit::bonusAt(29, true),
        kit::noreturnAt(30),
        kit::pits({35}),
        kit::waypoints({{42, 1}, {43, 2}, {20, 3, true}, {29, 3, true}}),
        kit::layer(1, {diagonalBackdrop()}),
        kit::layer(2, {own(kFov), own(kReveal)}),
        kit::silhouettes({
            own(kDoors),
            own(kFlipper),
            kit::ballImages(),
            own(kWheel),
            kit::foreground("16"),
        }),
    });
}

constexpr kit::Tip kProverb{5, "level16.hint", 19, 0, 0.3};

} // namespace

LevelDefPtr level16(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "16");
    def->music = lvl::table(kMusic, "16");
    def->obj = objects();
    def->texts = {"level16.hint"};
    // The runner ignores the request while a tip is up or tips are suppressed, so the proverb
    // comes back the step after it runs out.
    def->events["update"] = [](Level& lvl, std::span<const Value>) {
        kit::showTip(lvl, kProverb);
        return Value();
    };
    return def;
}

} // namespace marbellow
