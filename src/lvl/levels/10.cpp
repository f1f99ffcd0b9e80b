// Level 10: a workshop lit by one hanging lamp, a door, and three bumper columns rising and
// falling on their oscillators; the cat on its shelf starts with surprise each time the ball gets
// through the columns.

#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"
#include "obj/visual/animation.hpp"

#include <string_view>

namespace marbellow {

namespace {

// Describes the level as text tables and adds code for the one thing they leave out, the cat's
// reaction. level10 parses the tables into a new LevelDef, and objects() gathers the object list,
// the cat included. In play, the trigger in kAttempt calls the "attempt" event, which sets a flag
// of that name in the level's data and swaps the cat's two animations. The "update" event then
// watches the surprised one and, once it has played out, clears the flag and swaps them back.
constexpr std::string_view kData = R"({
  title = "10", map = "10.ser", prevlevel = "9", nextlevel = "11", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "chords134"})";

// The numbers include the bodies of the gear-four images, the chain links 32 to 35 and the lamp
// 36, so renumbering one of those in the map means changing it here as well as in its image list.
constexpr std::string_view kLights = R"({layer = 0, ignore = {
  7, 8, 24, 26, 27, 1, 9, 47, 49, 50, 16, 18, 22, 25, 32, 33, 34, 35, 36, 39, 42, 44, 46, 51, 53,
  56,
}})";

constexpr std::string_view kDoor = R"({type = "door", bid = 13, wheel = 31, hitmask = 7})";

// The func has to match the key under which level10 registers its handler, and the handler ignores
// the call unless the first parameter is true. Body 64 is also the second waypoint.
constexpr std::string_view kAttempt =
    R"({type = "trigger", bid = 64, func = "attempt", params = {true}})";

// The three joints share one set of wave settings, so the columns are driven alike. The time of
// 0.75 is half of the 1.5 period.
constexpr std::string_view kColumns = R"({type = "oscillator", wave = "sine", period = 1.5,
  minspeed = -1, maxspeed = 1, acceleration = 20, time = 0.75,
  {jid = 1}, {jid = 2}, {jid = 6},
})";

constexpr std::string_view kGrind =
    R"({type = "jointsfx", jid = 1, sfx = "grind", pitch = 1, minspeed = 0.25, maxspeed = 2})";

constexpr std::string_view kBumpers = R"({type = "material", sfx = "bumper", 20, 3, 4})";

constexpr std::string_view kWall = R"({type = "image",
  {file = "/bg/wall2g2.png", w = 6, h = 5, bm = "add"},
  {file = "/bg/wall2b.png", w = 6, h = 5, fill = "tile", alpha = 0.5, bm = "add"},
})";

constexpr std::string_view kMidGround = R"({type = "image",
  {file = "/fg/10b.ser", w = 6, h = 5, color = {90, 72, 54}},
  {file = "/obj/door-wheel.ser", bid = 31, color = {0, 0, 0}},
})";

// A column is one body with three bumper images spaced 0.5 apart. Bodies 3 and 4 have them at -1,
// -0.5 and 0, while body 20 has them at 0, 0.5 and 1 and so extends the other way from its origin.
constexpr std::string_view kMachine = R"({
  {file = "/obj/gear-four.ser", 16, 18, 22, 25, 39, 42, 44, 46, 51, 53, 56},
  {file = "/obj/door.ser", bid = 13, ox = 0.2, oy = 0, scale = 1.5},
  {file = "/obj/bumper.ser", bid = 3, ox = 0, oy = -1},
  {file = "/obj/bumper.ser", bid = 3, ox = 0, oy = -0.5},
  {file = "/obj/bumper.ser", bid = 3, ox = 0, oy = 0},
  {file = "/obj/bumper.ser", bid = 4, ox = 0, oy = -1},
  {file = "/obj/bumper.ser", bid = 4, ox = 0, oy = -0.5},
  {file = "/obj/bumper.ser", bid = 4, ox = 0, oy = 0},
  {file = "/obj/bumper.ser", bid = 20, ox = 0, oy = 0},
  {file = "/obj/bumper.ser", bid = 20, ox = 0, oy = 0.5},
  {file = "/obj/bumper.ser", bid = 20, ox = 0, oy = 1},
  {file = "/lvl/10-gear.ser", 28, 29, 30},
})";

constexpr std::string_view kChain =
    R"({file = "/obj/chain-link-1.ser", scale = 0.5, 32, 33, 34, 35})";

// The lamp's glow, then its light, which draws nothing and so stands on no layer.
constexpr std::string_view kLamp = R"({
  {type = "image", layer = 4, file = "/alpha/lamp.png", bid = 36, bm = "add"},
  {type = "light", bid = 36, light = "/common/light.png", radius = 3.5, alpha = 0.25,
   enabled = true},
})";

// The offset of -1 is half the width of 2, and the second entry negates the x scale, so the two
// halves mirror each other.
constexpr std::string_view kGlare = R"({type = "image", file = "/alpha/sunset2w.png", x = 2.75,
  y = 1.5, w = 2, h = 2, {ox = -1}, {ox = -1, sx = -1},
})";

// The cat, idle and surprised: both play forward and back, their last frame held longest.
TablePtr cat() {
    using lvl::rec;
    // delays holds a single entry, keyed by the number of the last frame; the other frames take
    // the delay of 4/60 from the enclosing record.
    auto animation = [](std::string_view name, std::string_view images, int frames, double last) {
        TablePtr delays = rec({});
        delays->set(static_cast<double>(frames), last);
        return rec({{"name", name}, {"images", images}, {"nframes", frames}, {"delays", delays}});
    };
    TablePtr surprised = animation("catsurprised", "/anim/catsurprised%d.ser", 6, 30.0 / 60);
    // Hidden at the start to agree with the "attempt" flag, which is not yet set.
    surprised->set("visible", false);
    return rec({{"type", "animation"},
                {"x", 2},
                {"y", 0.9},
                {"sx", 0.8},
                {"sy", 0.8},
                {"color", lvl::rgb(0, 0, 0)},
                {"cycle", "bounce"},
                {"delay", 4.0 / 60}},
               {animation("cat", "/anim/cat%d.ser", 8, 8.0 / 60), surprised});
}

TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "10"); };
    TablePtr foreground = kit::foreground("10");
    foreground->set("color", lvl::rgb(0, 0, 0));
    return lvl::list({
        own(kDoor),
        kit::exitAt(24),
        kit::noreturnAt(26),
        kit::waypoints({{65, 1}, {64, 2}, {26, 3, true}}),
        own(kAttempt),
        own(kColumns),
        kit::ballMaterial(),
        own(kGrind),
        own(kBumpers),
        kit::layer(1, {own(kWall)}),
        kit::layer(2, {own(kMidGround)}),
        kit::silhouettes({own(kMachine), kit::ballImages(), own(kChain)}),
        own(kLamp),
        kit::layer(4, {own(kGlare), foreground, cat()}),
    });
}

// The surprise lasts one pass of its animation forward and one back.
constexpr double kSurprisePasses = 2;

// Looks both animations up by the names cat() gives them and leaves exactly one visible. The
// rewind matters beyond looks: after a first surprise that animation's time is already past the
// limit tested in "update", so without it the next surprise would end at the first check.
void showCat(Level& lvl, bool surprised) {
    auto& idle = kit::object<obj::Animation>(lvl, "cat");
    auto& startled = kit::object<obj::Animation>(lvl, "catsurprised");
    idle.sprite->setVisible(!surprised);
    startled.sprite->setVisible(surprised);
    (surprised ? startled : idle).rewind();
}

} // namespace

LevelDefPtr level10(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "10");
    def->music = lvl::table(kMusic, "10");
    def->lights = lvl::table(kLights, "10");
    def->obj = objects();
    def->events["attempt"] = [](Level& lvl, std::span<const Value> args) {
        // The empty check must come before args[0] is read. The flag test keeps a second crossing
        // of the trigger during a surprise from restarting the animation.
        if (!args.empty() && isTrue(args[0]) && !kit::isSet(lvl, "attempt")) {
            lvl.data->set("attempt", true);
            showCat(lvl, true);
        }
        return Value();
    };
    def->events["update"] = [](Level& lvl, std::span<const Value>) {
        if (!kit::isSet(lvl, "attempt")) {
            return Value();
        }
        const auto& startled = kit::object<obj::Animation>(lvl, "catsurprised");
        // One pass adds up to 5 × 4/60 + 30/60 = 50/60 s, so the idle cat returns at the first
        // update at or after 100/60 s, about 1.67 s.
        if (startled.time >= kSurprisePasses * startled.total) {
            // Storing an empty Value unsets the flag, so the next trigger can surprise the cat
            // again.
            lvl.data->set("attempt", Value());
            showCat(lvl, false);
        }
        return Value();
    };
    return def;
}

} // namespace marbellow
