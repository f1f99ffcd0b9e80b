// Level 2, the workshop: two plungers launch the ball past two pistons under hanging lamps. The
// first piston sets the lamps swinging each time it strikes, and the one light of the level
// passes from the top lamp to the bottom one on the way down.

#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"
#include "obj/mechanics/light.hpp"
#include "platform/random.hpp"

#include <box2d/box2d.h>

namespace marbellow {

namespace {

// Builds the level from table text: objects() parses each string and gathers the results with the
// kit's ready-made groups, and level2() adds the music, lights, tip texts and event handlers. The
// parts meet only through shared ids and names. A trigger's func names a handler in def->events,
// its params arrive as args, and the handlers reach the lamps by body id or light name, so a
// renamed string or renumbered body must change everywhere at once.
constexpr std::string_view kData = R"({
  title = "2", map = "2.ser", prevlevel = "1", nextlevel = "3", ball = 55,
})";

constexpr std::string_view kMusic =
    R"({solo = "chords120", drums = "drums120a", ambience = "indoor"})";

// Bodies 12 and 35 are the lamps, and 11 and 15 carry the chain links drawn in kMachine.
constexpr std::string_view kLights = R"({layer = 0, ignore = {12, 35, 11, 15}})";

constexpr std::string_view kPlungers = R"({
  {type = "plunger", bid = 100, hitmask = 39},
  {type = "plunger", bid = 200, hitmask = 18},
})";

constexpr std::string_view kEvents = R"({
  {type = "trigger", bid = 36, func = "switch"},
  {type = "trigger", bid = 37, func = "ready", params = {1}},
  {type = "trigger", bid = 38, func = "ready", params = {2}},
})";

// Body 14 is the one drawn as the first piston in kMachine, so tid ties this trigger to that
// piston.
constexpr std::string_view kShake = R"({type = "trigger", bid = 28, tid = 14, func = "shake"})";

constexpr std::string_view kPistons = R"({
  {type = "oscillator", jid = 3, wave = "triangle", period = 2, minspeed = -2, maxspeed = 2,
   acceleration = 20},
  {type = "oscillator", jid = 6, wave = "triangle", period = 2, minspeed = -2, maxspeed = 2,
   acceleration = 20},
})";

constexpr std::string_view kJointSounds = R"({
  {type = "jointsfx", jid = 3, sfx = "motor", pitch = 1, minspeed = 0.25, maxspeed = 3},
  {type = "jointsfx", jid = 6, sfx = "motor", pitch = 1, minspeed = 0.25, maxspeed = 3},
})";

// The names are the keys the switch handler looks up. Only toplight starts enabled, which keeps
// one source lit before and after the swap.
constexpr std::string_view kLamps = R"({
  {type = "light", name = "toplight", bid = 12, light = "/common/light.png", radius = 6,
   color = {246, 239, 129}, alpha = 0.25, enabled = true},
  {type = "light", name = "bottomlight", bid = 35, light = "/common/light.png", radius = 3,
   color = {246, 239, 129}, alpha = 0.5, enabled = false},
})";

constexpr std::string_view kWall = R"({type = "image", layer = 1,
  {file = "/bg/wall2g.png", w = 6, h = 5, bm = "add"},
  {file = "/bg/wall2b.png", w = 6, h = 5, fill = "tile", alpha = 0.5, bm = "add"},
  {file = "/common/fov1.png", w = 6, h = 5, color = {0, 0, 0}},
})";

constexpr std::string_view kGlows = R"({layer = 2,
  {type = "image", file = "/alpha/lamp.png", bm = "add", color = {246, 239, 129}, 12, 35},
  {type = "polygon", name = "reveal", bid = 1001, color = {0, 0, 0}},
})";

// The bare numbers are bodies that each get the image. The link's angle is pi / 2, a quarter turn.
constexpr std::string_view kMachine = R"({
  {file = "/lvl/2-piston-1.ser", bid = 14},
  {file = "/lvl/2-piston-2.ser", bid = 26, ox = 0, oy = -0.055},
  {file = "/lvl/2-gear.ser", 6, 8, 19},
  {file = "/obj/chain-link-1.ser", angle = 1.5707963267949, scale = 0.5, 11, 15},
})";

// These must stay the same bodies as the bids in kLamps, since shakeLamps() pushes them directly.
constexpr b2d::Id kLampBodies[] = {12, 35};

// Bodies 37, 28 and 38 serve twice, as waypoints and as the triggers for the tips and the shaking.
TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "2"); };
    return lvl::list({
        own(kPlungers),
        kit::exitAt(5),
        kit::noreturnAt(17),
        kit::bonusAt(27, true),
        kit::noreturnAt(29),
        own(kEvents),
        kit::waypoints({{37, 1}, {28, 2}, {38, 3, true}, {49, 4}, {50, 5, true}}),
        own(kShake),
        own(kPistons),
        kit::ballMaterial(),
        own(kJointSounds),
        own(kLamps),
        own(kWall),
        own(kGlows),
        kit::silhouettes({
            kit::plungerImages(
                {.number = 1, .longArms = true, .baseBody = 101, .lowerArmsFirst = true}),
            kit::plungerImages(
                {.number = 2, .longArms = true, .baseBody = 201, .lowerArmsFirst = true}),
            own(kMachine),
            kit::ballImages(),
            kit::foreground("2"),
        }),
    });
}

// Anchored to body 37, the same body whose trigger passes 1 to the ready handler.
constexpr kit::Tip kSpring{3, "level2.hint2", 37, -0.2, -0.3};
constexpr kit::Tip kProverb{42, "level2.hint", 42, -0.1, -0.2};

// A small push to the left on each lamp, drawn anew for each, so the two swing out of step.
void shakeLamps(Level& lvl) {
    platform::Random* random = lvl.game().services.media.random;
    for (b2d::Id id : kLampBodies) {
        // The fixed part keeps the push above zero even for a draw of 0. A draw of 0 gives 0.00005
        // and a draw of 1 gives 0.00015; with no random source, 0.5 gives 0.0001 for both lamps.
        const double r = 0.0001 * (random ? random->real() : 0.5) + 0.00005;
        // The last argument wakes the body. Box2D drops an impulse on a sleeping body otherwise,
        // and a lamp at rest may well be asleep.
        checked::body(lvl, id)->raw()->ApplyLinearImpulseToCenter(b2Vec2(static_cast<float>(-r), 0),
                                                                  true);
    }
}

} // namespace

LevelDefPtr level2(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "2");
    def->music = lvl::table(kMusic, "2");
    def->lights = lvl::table(kLights, "2");
    def->obj = objects();
    def->texts = {"level2.hint2", "level2.hint"};
    def->events["shake"] = [](Level& lvl, std::span<const Value>) {
        shakeLamps(lvl);
        return Value();
    };
    // The source goes out with the top light and comes back with the bottom light's image.
    def->events["switch"] = [](Level& lvl, std::span<const Value>) {
        kit::object<obj::Light>(lvl, "toplight").enable(false);
        kit::object<obj::Light>(lvl, "bottomlight").enable(true);
        return Value();
    };
    // Step 1 picks kSpring and everything else picks kProverb: the 2 sent by body 38, and also the
    // 0 used when no argument comes.
    def->events["ready"] = [](Level& lvl, std::span<const Value> args) {
        const double step = args.empty() ? 0 : args[0].asNumber();
        kit::showTip(lvl, step == 1 ? kSpring : kProverb);
        return Value();
    };
    return def;
}

} // namespace marbellow
