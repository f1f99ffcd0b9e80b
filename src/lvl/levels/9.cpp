// Level 9, the workshop: seven doors and two short plungers on one screen under a hanging lamp
// whose light casts the machine's shadows on the wall. The high shelf is the bonus route; the tip
// shows which way the ball went last, and nothing until it has gone either way.

#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"

namespace marbellow {

namespace {

// The "9" here is repeated in each lvl::table call below, and the neighbours in prevlevel and
// nextlevel are the names under which modules.cpp registers them.
constexpr std::string_view kData = R"({
  title = "9", map = "9.ser", prevlevel = "8", nextlevel = "10", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "tabla110", ambience = "indoor"})";

// The ids left out of the lighting include the lamp's own body 64, the chain links 62 and 63 and
// the door wheels 65 to 71.
constexpr std::string_view kLights = R"({layer = 0, ignore = {
  2, 5, 7, 8, 9, 12, 13, 14, 16, 18, 19, 21, 22, 24, 40, 41, 42, 43, 44, 45, 46, 47, 49, 50, 51,
  52, 54, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 76, 80, 86,
}})";

// Each door id must also stand in kDoorImages and each wheel id in kRelief, or the part works
// without a picture. Door 4, for example, turns with wheel 67, which kRelief draws.
constexpr std::string_view kDoors = R"({
  {type = "door", bid = 4, wheel = 67, hitmask = 47},
  {type = "door", bid = 17, wheel = 71, hitmask = 46},
  {type = "door", bid = 26, wheel = 70, hitmask = 44},
  {type = "door", bid = 28, wheel = 68, hitmask = 57},
  {type = "door", bid = 32, wheel = 66, hitmask = 58},
  {type = "door", bid = 33, wheel = 65, hitmask = 48},
  {type = "door", bid = 16, wheel = 69, hitmask = 43},
})";

// The ids pair with the plungerImages calls in objects(): plunger 100 has its pictures from body
// 101 on, plunger 200 from body 201.
constexpr std::string_view kPlungers = R"({
  {type = "plunger", bid = 100, hitmask = 18},
  {type = "plunger", bid = 200, hitmask = 19},
})";

// The light sits on body 64, the same body that carries the lamp picture in kRelief, so both move
// together as the lamp swings.
constexpr std::string_view kLamp = R"({type = "light", bid = 64, light = "/common/light.png",
  radius = 2.5, alpha = 0.25, enabled = true})";

constexpr std::string_view kWall = R"({type = "image", layer = 1,
  {file = "/bg/wall2g.png", w = 6, h = 5, bm = "add"},
  {file = "/bg/wall2b.png", w = 6, h = 5, fill = "tile", alpha = 0.5, bm = "add"},
})";

// Colour is set on each entry instead of the whole group because the entries differ: brown for
// relief and wheels, black for the chain, none for the additive lamp.
constexpr std::string_view kRelief = R"({type = "image", layer = 2,
  {file = "/lvl/9-relief.ser", w = 6, h = 5, color = {90, 72, 54}},
  {file = "/obj/door-wheel.ser", color = {90, 72, 54}, 65, 66, 67, 68, 69, 70, 71},
  {file = "/obj/chain-link-1.ser", scale = 0.5, color = {0, 0, 0}, 62, 63},
  {file = "/alpha/lamp.png", bm = "add", 64},
})";

constexpr std::string_view kDoorImages =
    R"({file = "/lvl/9-door.ser", ox = 0.2, oy = 0, 4, 17, 26, 28, 32, 33, 16})";

TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "9"); };
    return lvl::list({
        own(kDoors),
        own(kPlungers),
        kit::exitAt(15),
        kit::bonusAt(42, true),
        kit::bonusAt(89, true),
        kit::bonusAt(56, false),
        kit::bonusAt(59, false),
        kit::bonusAt(87, false),
        kit::noreturnAt(60),
        kit::stuck({49, 50}),
        kit::waypoints({{42, 1}, {49, 1}, {50, 1}, {10, 2}, {60, 3, true}}),
        own(kLamp),
        kit::ballMaterial(),
        own(kWall),
        own(kRelief),
        kit::silhouettes({
            kit::plungerImages({.number = 1, .baseBody = 101, .lowerArmsFirst = true}),
            kit::plungerImages({.number = 2, .baseBody = 201, .lowerArmsFirst = true}),
            own(kDoorImages),
            kit::ballImages(),
            kit::foreground("9"),
        }),
    });
}

// The two tips share place and timing and differ only in their text key, so a change to one
// position belongs in both.
constexpr kit::Tip kOrdinaryWay{3, "level9.hint", 60, 0, -0.2};
constexpr kit::Tip kSecretWay{3, "level9.hint2", 60, 0, -0.2};

// The last bonus sensor the ball touched decides: the ordinary way, the secret way, or neither yet.
void hint(Level& lvl) {
    const Value& bonus = lvl.data->get(kit::key::bonus);
    // The test is for the type, not for truth: false is a real answer that picks the ordinary way,
    // while a value that is no bool means that no way has been taken yet.
    if (!bonus.isBool()) {
        return;
    }
    kit::showTip(lvl, bonus.asBool() ? kSecretWay : kOrdinaryWay);
}

} // namespace

LevelDefPtr level9(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "9");
    def->music = lvl::table(kMusic, "9");
    def->lights = lvl::table(kLights, "9");
    def->obj = objects();
    // Both keys used by the two tips are listed; a tip with a new key needs its entry here too.
    def->texts = {"level9.hint", "level9.hint2"};
    def->events["hint"] = [](Level& lvl, std::span<const Value>) {
        hint(lvl);
        return Value();
    };
    // Going through the event keeps one path to the tip, whether it is asked for by name or by the
    // step.
    def->events["update"] = [](Level& lvl, std::span<const Value>) {
        lvl.event("hint");
        return Value();
    };
    return def;
}

} // namespace marbellow
