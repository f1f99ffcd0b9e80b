// Level 55, the hidden level between 11 and 12: a door, a basket on a long chain and a sitar
// player under the dusk. Loaded on a solstice or an equinox it is unlocked: the basket swings
// free, the exit waits 35 s, and past the point of no return the sun sinks and reddens while the
// player sways.

#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"
#include "obj/mechanics/trigger.hpp"
#include "obj/visual/image.hpp"
#include "platform/clock.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marbellow {

namespace {

// Runs in two stages joined by flags in lvl.data. The load handler checks the date once and, on a
// calendar day, sets the unlock flag, frees the basket and lengthens the exit's delay. The sunset
// coroutine then wakes on each step and does nothing until both that flag and the noreturn flag
// are set, after which it moves and colours the sprites. Both stages find their objects by names
// given in the tables: complete, sun, shine and sitar.
constexpr std::string_view kData = R"({
  title = "55", map = "55.ser", prevlevel = "11", nextlevel = "12", ball = 55,
})";

constexpr std::string_view kMusic =
    R"({solo = "sarod120", drums = "percussion120", ambience = "indoor"})";

// The wheel is body 36, which kMachine draws with the door-wheel image.
constexpr std::string_view kDoor =
    R"({type = "door", bid = 12, hitmask = 2, opentime = 60, wheel = 36})";

// Bodies 24 to 34 are the ones kMachine draws as polygons, and body 4 is drawn there too.
constexpr std::string_view kMetal =
    R"({type = "material", sfx = "metal", 4, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34})";

constexpr std::string_view kFan =
    R"({type = "jointsfx", jid = 5, sfx = "fan", minspeed = 0.01, maxspeed = 0.05})";

// The sun and its shine share the file, place and blend mode of the outer table, so they start
// centred on each other. sunset() looks them up by these names.
constexpr std::string_view kSky = R"({
  {type = "image", file = "/bg/dusk1g.png", w = 6, h = 5, y = 0.75},
  {type = "comet", x = -0.75, y = 1.3, stage = "beginning"},
  {type = "image", file = "/common/light.png", x = 0.4, y = 0.7, bm = "add",
    {name = "sun", scale = 0.4},
    {name = "shine", scale = 2.5, alpha = 0.3},
  },
})";

constexpr std::string_view kRoom = R"({
  {type = "clouds", image = "/common/cloud2.png", miny = 0.5, maxy = 3, count = 20, bm = "add"},
  {type = "image", file = "/bg/dusk1h.png", y = 0.25, w = 6, fill = "tile"},
  {type = "image", file = "/bg/room1g.png", y = -2.5, w = 6, h = 5},
  {type = "image", file = "/bg/room1b.png", y = -2.5, w = 6, h = 5, fill = "tile", alpha = 0.75,
    bm = "add"},
  {type = "image", color = {90, 72, 54},
    {file = "/lvl/55-arcade.ser"},
    {file = "/lvl/55-gear.ser", bid = 19},
  },
})";

// Body 3 carries both the chain and the basket, so the two images move as one when the body
// swings.
constexpr std::string_view kMachine = R"({
  {file = "/common/fov2.png", w = 6, h = 5},
  {name = "sitar", file = "/lvl/55-sitar.ser", x = -0.6, y = -0.1, oy = 0.2, scale = 1.5},
  {type = "polygon", 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34},
  {type = "polygon", bid = 4, color = {45, 36, 28}},
  {file = "/lvl/55-shamash.ser", bid = 4, scale = 3, color = {90, 72, 54}},
  {file = "/lvl/55-door.ser", bid = 12, scale = 2, angle = 3.141592653589793},
  {file = "/obj/door-wheel.ser", bid = 36, scale = 1.5},
  {file = "/lvl/55-gear-16.ser", 16, 18},
  {file = "/lvl/55-gear-17.ser", bid = 17},
  {file = "/lvl/55-gear-5.ser", bid = 5},
  {file = "/bg/chain.png", bid = 3, h = 3, fill = "tile", scale = 1.5, oy = 1.71},
  {file = "/lvl/36-basket.ser", bid = 3, scale = 0.75},
})";

constexpr std::string_view kForeground = R"({
  type = "image", file = "/fg/55.ser", w = 6, h = 5, color = {0, 0, 0},
})";

TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "55"); };
    TablePtr exit = kit::exitAt(22, 5);
    // The load handler finds the exit by this name to change its delay.
    exit->set("name", "complete");
    return lvl::list({
        own(kDoor),
        exit,
        kit::noreturnAt(23),
        kit::waypoints({{20, 1}, {21, 2, true}}),
        kit::ballMaterial(),
        own(kMetal),
        own(kFan),
        kit::layer(1, {own(kSky)}),
        kit::layer(2, {own(kRoom)}),
        kit::silhouettes({own(kMachine), kit::ballImages()}),
        kit::layer(4, {own(kForeground)}),
    });
}

// Set by `load` on a calendar day; the sunset runs only then.
constexpr std::string_view kUnlock = "unlock";

constexpr kit::Tip kHint{5, "level55.hint", 4, 0, 0.2};
constexpr double kCalendarDelay = 35;
constexpr double kSinking = 0.01; // sprite units a second, y down

// The sun's colour falls by these steps a second down to these floors (0 to 255).
constexpr double kRedStep = 5, kGreenStep = 10, kBlueStep = 15;
// From a full 255, red reaches its floor after 57 / 5 = 11.4 s, blue after 17 s and green after
// 22.3 s, so the sun ends at (198, 32, 0).
constexpr double kRedFloor = 198, kGreenFloor = 32, kBlueFloor = 0;
constexpr double kSwayDegrees = 3;

// The sprite still belongs to the image object, so the reference must not be kept beyond that
// object's life. sunset() asks for it again on each step.
scene::Sprite& spriteOf(const Level& lvl, std::string_view name) {
    return *kit::object<obj::Image>(lvl, name).sprite;
}

// A coroutine that never finishes: each pass handles one step, and co_yield suspends it until the
// next step hands in a new dt. It holds the level by reference throughout, so the level must
// outlive it.
Routine sunset(Level& lvl, double dt) {
    for (;;) {
        if (kit::isSet(lvl, kit::key::noreturn) && kit::isSet(lvl, kUnlock)) {
            // There may be no progress table, and then the sunset goes on without recording
            // anything. Later steps set the same value again.
            if (const TablePtr& progress = lvl.game().services.progress) {
                progress->set("equinox_achievement", true);
            }
            scene::Sprite& sun = spriteOf(lvl, "sun");
            scene::Sprite& shine = spriteOf(lvl, "shine");
            // Both sprites move by the same amount, which keeps the shine centred on the sun.
            // Scaling by dt makes the pace independent of step length: 0.5 s moves them 0.005.
            sun.changePosition(0, kSinking * dt);
            shine.changePosition(0, kSinking * dt);
            double r = 0, g = 0, b = 0;
            sun.getColorRGB(r, g, b);
            // The larger value wins, so a long step cannot overshoot the floor: red at 199 with dt
            // 0.5 would be 196.5 and stays at 198. A channel that starts below its floor would be
            // lifted to it.
            r = std::max(r - kRedStep * dt, kRedFloor);
            g = std::max(g - kGreenStep * dt, kGreenFloor);
            b = std::max(b - kBlueStep * dt, kBlueFloor);
            sun.setColorRGB(r, g, b);
            shine.setColorRGB(r, g, b);
            // The angle is set outright from the level time instead of being added up, so uneven
            // steps cause no drift. It swings between -3 and 3 degrees, and the next line turns
            // that into radians.
            const double sway = kSwayDegrees * std::sin(kit::levelTime(lvl));
            spriteOf(lvl, "sitar").setRotation(sway * std::numbers::pi / 180);
        }
        // This stands outside the condition because a pass without a yield would loop forever
        // while the flags are unset.
        dt = co_yield 0;
    }
}

// A solstice (20 to 22 June or December) or an equinox (19 to 21 March, 22 to 24 September), in
// any year.
bool isCalendarDay(const platform::LocalTime& date) {
    switch (date.month) {
    case 3:
        return date.day >= 19 && date.day <= 21;
    case 6:
    case 12:
        return date.day >= 20 && date.day <= 22;
    case 9:
        return date.day >= 22 && date.day <= 24;
    default:
        return false;
    }
}

} // namespace

LevelDefPtr level55(const kit::Services& services) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "55");
    def->music = lvl::table(kMusic, "55");
    def->obj = objects();
    def->texts = {"level55.hint"};
    def->staticBodies = {3};
    // The clock function is copied into the handler, since the services reference need not outlive
    // this call. The date is read at load, so midnight passing during play changes nothing.
    def->events["load"] = [localTime = services.localTime](Level& lvl, std::span<const Value>) {
        if (isCalendarDay(localTime())) {
            lvl.data->set(kUnlock, true);
            // Body 3 is listed in staticBodies, so without this change it hangs still. Box2D does
            // not allow a change of type while the world is stepping.
            checked::body(lvl, 3)->raw()->SetType(b2_dynamicBody);
            kit::object<obj::Trigger>(lvl, "complete").delay = kCalendarDelay;
        }
        kit::showTip(lvl, kHint);
        return Value();
    };
    def->co["sunset"] = sunset;
    return def;
}

} // namespace marbellow
