// Level 13: a door and a short plunger under the evening sky, two exits and a bonus route behind
// the reveal polygon; the proverb shows at the door wheel each time the ball is back on the
// plunger.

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

// Defines the level almost wholly as data, with a single tip as its only behaviour. The trigger in
// kReady calls the "ready" event, and kit::tipWhenReady ties the proverb to that event on the
// finished definition. objects() lists the mechanics first and then the picture, from the sky on
// layer 1 through the land and the reveal polygon on layer 2 to the silhouettes.
constexpr std::string_view kData = R"({
  title = "13", map = "13.ser", prevlevel = "12", nextlevel = "14", ball = 55,
})";

constexpr std::string_view kMusic =
    R"({solo = "chords80", drums = "ambientdrums80", ambience = "wind"})";

constexpr std::string_view kDoor = R"({type = "door", bid = 3, wheel = 18, hitmask = 5})";

constexpr std::string_view kPlunger = R"({type = "plunger", bid = 100, hitmask = 8})";

// The func name is the link to kit::tipWhenReady, so it must stay "ready" for the proverb to
// appear.
constexpr std::string_view kReady =
    R"({type = "trigger", bid = 8, func = "ready", params = {true}})";

constexpr std::string_view kMidGround =
    R"({type = "image", file = "/fg/13b.ser", w = 6, h = 5, color = {143, 140, 127}})";

// The polygon comes last in layer 2, after the clouds, land and mid-ground.
constexpr std::string_view kReveal =
    R"({type = "polygon", name = "reveal", bid = 1001, color = {0, 0, 0}})";

constexpr std::string_view kMachine = R"({
  {file = "/lvl/13-door.ser", bid = 3, ox = 0.3, oy = 0},
  {file = "/obj/door-wheel.ser", bid = 18, scale = 1.5},
})";

// The route splits after the second waypoint, so two bodies share number 3: 17, the point of no
// return on one branch, and 12, the bonus point on the other.
TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "13"); };
    return lvl::list({
        kit::ballMaterial(),
        own(kDoor),
        own(kPlunger),
        kit::exitAt(15),
        kit::noreturnAt(17),
        kit::bonusAt(12, true),
        kit::noreturnAt(19),
        kit::exitAt(20, 1),
        kit::stuck({24}),
        own(kReady),
        kit::waypoints({{38, 1}, {23, 2}, {17, 3, true}, {12, 3, true}}),
        kit::layer(1, {kit::eveningSky(0.6)}),
        kit::layer(2, {kit::eveningClouds(1), kit::eveningLand(0), own(kMidGround), own(kReveal)}),
        kit::silhouettes({
            own(kMachine),
            kit::plungerImages({.number = 1, .base = kit::kPlungerBase2, .baseBody = 111}),
            kit::ballImages(),
            kit::foreground("13"),
        }),
    });
}

// The 18 is the door wheel's body, the same number as in kDoor and kMachine, so all three change
// together.
constexpr kit::Tip kProverb{3, "level13.hint", 18, 0, 0.2};

} // namespace

LevelDefPtr level13(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "13");
    def->music = lvl::table(kMusic, "13");
    def->obj = objects();
    def->texts = {"level13.hint"};
    kit::tipWhenReady(*def, kProverb);
    return def;
}

} // namespace marbellow
