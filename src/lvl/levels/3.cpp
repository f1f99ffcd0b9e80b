// Level 3, the workshop again: a short plunger launches the ball through three hinged dividers
// under a glass lamp. The ball striking the glass puts the light out for the attempt, and the
// proverb is asked for on every step, so with hints on it is always shown.

#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"

namespace marbellow {

namespace {

// Almost all of this level is data, parsed and gathered by objects(), and the one handler in
// level3() only asks for the tip. Body 30 ties the lamp together: the light, its glow, the
// fireflies, the glass sound and the trigger that puts the light out all name it. Moving the lamp
// to another body means changing each of those strings.
constexpr std::string_view kData = R"({
  title = "3", map = "3.ser", prevlevel = "2", nextlevel = "4", ball = 55,
})";

constexpr std::string_view kMusic =
    R"({solo = "chords120", drums = "drums120a", ambience = "indoor"})";

// The list takes in the lamp (30) and the three chain links (26, 27, 28).
constexpr std::string_view kLights = R"({layer = 0, ignore = {
  30, 26, 27, 28, 11, 29, 22, 4, 7, 23, 3, 5, 12, 21, 9, 25, 24, 17, 15,
  116, 117, 118, 119, 124, 125,
}})";

constexpr std::string_view kPlunger = R"({type = "plunger", bid = 100, hitmask = 7})";

// This needs no handler in level3(): the params name the object, its method and the argument,
// which amounts to calling enable(false) on the light. The first param must match the name in
// kLamp. Nothing here enables the light again.
constexpr std::string_view kLightOut = R"({type = "trigger", bid = 30, func = "callobj",
  params = {"light", "enable", false}})";

// The top speed is 4 pi, two full turns a second when read as radians per second.
constexpr std::string_view kSounds = R"({
  {type = "material", bid = 30, sfx = "glass"},
  {type = "jointsfx", jid = 1, sfx = "cog", minspeed = 0, maxspeed = 12.566370614359},
  {type = "jointsfx", jid = 2, sfx = "cog", minspeed = 0, maxspeed = 12.566370614359},
  {type = "jointsfx", jid = 3, sfx = "cog", minspeed = 0, maxspeed = 12.566370614359},
})";

constexpr std::string_view kLamp = R"({type = "light", name = "light", bid = 30,
  light = "/common/light.png", radius = 4.2, color = {246, 239, 129}, alpha = 0.25,
  enabled = true})";

constexpr std::string_view kWall = R"({type = "image", layer = 1,
  {file = "/bg/wall2g.png", w = 6, h = 5, bm = "add"},
  {file = "/bg/wall2b.png", w = 6, h = 5, fill = "tile", alpha = 0.5, bm = "add"},
  {file = "/common/fov1.png", w = 6, h = 5, color = {0, 0, 0}},
})";

// Both entries sit inside a table that states the layer once for the two of them.
constexpr std::string_view kGlow = R"({layer = 2,
  {type = "fireflies", bid = 30, count = 15},
  {type = "image", file = "/alpha/lamp.png", bid = 30, bm = "add", color = {246, 239, 129}},
})";

constexpr std::string_view kDividers = R"({file = "/lvl/3-divider.ser", 1, 2, 8})";

constexpr std::string_view kChain = R"({file = "/obj/chain-link-1.ser", scale = 0.5, 26, 27, 28})";

// Waypoints 29 and 24 share number 1, so either one can stand for the first stage. Body 17 is both
// the last waypoint and the point of no return, and 24 and 23 are also in the stuck list.
TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "3"); };
    return lvl::list({
        own(kPlunger),
        kit::noreturnAt(17),
        kit::bonusAt(14, false),
        kit::bonusAt(16, false),
        kit::bonusAt(29, true),
        kit::exitAt(15),
        own(kLightOut),
        kit::stuck({24, 25, 23, 38, 39}),
        kit::waypoints({{29, 1}, {24, 1}, {23, 2}, {17, 3, true}}),
        kit::ballMaterial(),
        own(kSounds),
        own(kLamp),
        own(kWall),
        own(kGlow),
        kit::silhouettes({
            own(kDividers),
            kit::plungerImages(
                {.number = 1, .base = kit::kPlungerBase2, .baseBody = 111, .lowerArmsFirst = true}),
            own(kChain),
            kit::ballImages(),
            kit::foreground("3"),
        }),
    });
}

// Anchored to body 17, the point of no return.
constexpr kit::Tip kProverb{3, "level3.hint", 17, 0, -0.4};

} // namespace

LevelDefPtr level3(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "3");
    def->music = lvl::table(kMusic, "3");
    def->lights = lvl::table(kLights, "3");
    def->obj = objects();
    def->texts = {"level3.hint"};
    // No flag guards the call, so the tip does not depend on where the ball is or whether the
    // light is still on.
    def->events["update"] = [](Level& lvl, std::span<const Value>) {
        kit::showTip(lvl, kProverb);
        return Value();
    };
    return def;
}

} // namespace marbellow
