// Level 8, the workshop: a long plunger, three doors that the ball waits behind and six pieces that
// break free when the ball knocks into them. One of them, welded across the mouth of the high
// shelf by joint 26, keeps the bonus route shut; the tip asked for on every step points at it
// until it is gone, then at the bonus route.

#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"

namespace marbellow {

namespace {

constexpr std::string_view kData = R"({
  title = "8", map = "8.ser", prevlevel = "7", nextlevel = "9", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "tabla110", ambience = "indoor"})";

constexpr std::string_view kMachine = R"({
  {type = "plunger", bid = 100, hitmask = 32},
  {type = "door", bid = 11, wheel = 38, hitmask = 36},
  {type = "door", bid = 13, wheel = 37, hitmask = 35},
  {type = "door", bid = 15, wheel = 22, hitmask = 33},
  {type = "breakable", 17, 23, 25, 26, 27, 28},
})";

constexpr std::string_view kWall = R"({type = "image", layer = 1,
  {file = "/bg/wall2g.png", w = 6, h = 5},
  {file = "/bg/wall2b.png", w = 6, h = 5, fill = "tile", alpha = 0.5, bm = "add"},
})";

constexpr std::string_view kRelief = R"({type = "image", layer = 2, color = {90, 72, 54},
  {file = "/lvl/8-relief.ser", w = 6, h = 5},
  {file = "/obj/door-wheel.ser", angle = 0.78539816339745, 22, 37, 38},
})";

constexpr std::string_view kPieces = R"({
  {file = "/lvl/8-piece.ser", 17, 23, 25, 27, 28},
  {file = "/lvl/8-plate.ser", bid = 26},
})";

constexpr std::string_view kDoors =
    R"({file = "/obj/doorb.ser", ox = 0.2, oy = 0, scale = 1.1, 11, 13, 15})";

TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "8"); };
    return lvl::list({
        own(kMachine),
        kit::bonusAt(42, true),
        kit::exitAt(24),
        kit::noreturnAt(43),
        kit::stuck({8, 16}),
        kit::waypoints({{56, 1}, {53, 2}, {43, 3, true}}),
        kit::ballMaterial(),
        own(kWall),
        own(kRelief),
        kit::silhouettes({
            own(kPieces),
            own(kDoors),
            kit::plungerImages(
                {.number = 1, .longArms = true, .baseBody = 101, .lowerArmsFirst = true}),
            kit::ballImages(),
            kit::foreground("8"),
        }),
    });
}

// The plate across the high shelf's mouth hangs on this joint; it goes when the plate breaks.
constexpr b2d::Id kPlateJoint = 26;

constexpr kit::Tip kBonusWay{5, "level8.hint", 42, 0, -0.1};
constexpr kit::Tip kKnockLoose{5, "level8.hint2", 18, -0.8, 0};

bool plateBroken(const Level& lvl) {
    const b2d::JointPtr joint = lvl.world->getJoint(kPlateJoint);
    return !joint || joint->isDestroyed();
}

} // namespace

LevelDefPtr level8(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "8");
    def->music = lvl::table(kMusic, "8");
    def->obj = objects();
    def->texts = {"level8.hint", "level8.hint2"};
    def->events["hint"] = [](Level& lvl, std::span<const Value>) {
        kit::showTip(lvl, plateBroken(lvl) ? kBonusWay : kKnockLoose);
        return Value();
    };
    // The runner refuses the request while the balloon still has time left, so a change of tip
    // shows once the one on screen runs out.
    def->events["update"] = [](Level& lvl, std::span<const Value>) {
        lvl.event("hint");
        return Value();
    };
    return def;
}

} // namespace marbellow
