// Level 14: the flipper throws the ball up past three propellers under the evening sky, into the
// bonus cup or over it to the ordinary exit. One point on the way is a secret exit: once the ball
// has passed it, the level's exits lead to the pinball table instead of level 15.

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

constexpr std::string_view kData = R"({
  title = "14", map = "14.ser", prevlevel = "13", nextlevel = "15", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "chords86", ambience = "wind"})";

constexpr std::string_view kFlipper =
    R"({type = "flipper", bid = 6, hitmask = 23, velocity = 4.25})";

constexpr std::string_view kFan =
    R"({type = "jointsfx", jid = 2, sfx = "fan", minspeed = 0, maxspeed = 2})";

constexpr std::string_view kSecret = R"({
  {type = "trigger", bid = 17, func = "noreturn"},
  {type = "trigger", bid = 17, func = "special"},
})";

constexpr std::string_view kReady =
    R"({type = "trigger", bid = 28, func = "ready", params = {true}})";

constexpr std::string_view kMoon =
    R"({type = "image", file = "/alpha/moon.png", x = 1.7, y = 1.2, alpha = 0.2})";

constexpr std::string_view kLand = R"({
  type = "image", file = "/bg/sunset3h.png", x = -0.75, y = -0.5, w = 6, fill = "tile", scale = 1.5,
})";

constexpr std::string_view kMachine = R"({
  {file = "/lvl/14-prop-1.ser", bid = 4},
  {file = "/lvl/14-prop-2.ser", bid = 5},
  {file = "/lvl/14-prop-3.ser", bid = 8},
  {file = "/lvl/14-gear.ser", bid = 25},
  {file = "/lvl/14-flipper.ser", bid = 6, ox = 0.2, oy = 0},
})";

TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "14"); };
    return lvl::list({
        kit::ballMaterial(),
        own(kFlipper),
        own(kFan),
        kit::pits({12, 20}),
        kit::stuck({27}),
        kit::exitAt(14, 1),
        own(kSecret),
        kit::exitAt(22, 1),
        kit::bonusAt(26, true),
        kit::noreturnAt(31),
        kit::stuck({10}),
        own(kReady),
        kit::waypoints({{28, 1}, {32, 2}, {42, 3}, {31, 4, true}, {26, 4, true}}),
        kit::layer(1, {kit::eveningSky(), kit::comet(-0.25, 0.55, "beginning"), own(kMoon)}),
        kit::layer(2, {kit::eveningClouds(0.5), own(kLand)}),
        kit::silhouettes({own(kMachine), kit::ballImages(), kit::foreground("14")}),
    });
}

constexpr kit::Tip kProverb{2, "level14.hint", 23, 0.4, -0.1};

} // namespace

LevelDefPtr level14(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "14");
    def->music = lvl::table(kMusic, "14");
    def->obj = objects();
    def->texts = {"level14.hint"};
    kit::tipWhenReady(*def, kProverb);
    // The rewrite lives in the level data, so a restart builds the level with "15" again.
    def->events["special"] = [](Level& lvl, std::span<const Value>) {
        lvl.data->set(kit::key::nextlevel, "pinball");
        return Value();
    };
    return def;
}

} // namespace marbellow
