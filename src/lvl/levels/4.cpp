// Level 4: the plunger throws the ball past the prop and down to the windmill's hill, where the
// woman lifts her baby when it arrives; her proverb stays up until then.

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

constexpr std::string_view kData = R"({
  title = "4", map = "4.ser", prevlevel = "3", nextlevel = "5", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "piano90", ambience = "wind"})";

constexpr std::string_view kPlunger = R"({type = "plunger", bid = 100, hitmask = 6})";

constexpr std::string_view kSuccess = R"({type = "trigger", bid = 14, func = "success"})";

constexpr std::string_view kFan =
    R"({type = "jointsfx", jid = 2, sfx = "fan", minspeed = 0, maxspeed = 3})";

constexpr std::string_view kProp = R"({file = "/lvl/4-prop.ser", bid = 1})";

constexpr std::string_view kWindmill = R"({
  {file = "/lvl/4-windmill.ser", x = 1.9, y = 0.5, scale = 2},
  {file = "/lvl/4-windmill-hand.ser", bid = 24, scale = 2},
})";

constexpr double kFrame = 4.0 / 60;
constexpr double kFirstFrame = 16.0 / 60;

// The woman holding her baby, then lifting it: mirrored, so she faces the machine. Both play
// forward and back, resting on their first frame.
TablePtr woman() {
    using lvl::rec;
    auto animation = [](std::string_view name, std::string_view images, int frames) {
        return rec({{"name", name},
                    {"images", images},
                    {"nframes", frames},
                    {"delays", lvl::list({kFirstFrame})}});
    };
    TablePtr raised = animation("babyraised", "/anim/babyraised%d.ser", 16);
    raised->set("visible", false);
    return rec({{"type", "animation"},
                {"x", 2.25},
                {"y", 0.27},
                {"sx", -2.25},
                {"sy", 2.25},
                {"cycle", "bounce"},
                {"delay", kFrame}},
               {animation("baby", "/anim/baby%d.ser", 7), raised});
}

TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "4"); };
    return lvl::list({
        own(kPlunger),
        kit::exitAt(4),
        kit::noreturnAt(13),
        own(kSuccess),
        kit::waypoints({{15, 1}, {8, 2}, {13, 3, true}}),
        own(kFan),
        kit::ballMaterial(),
        kit::layer(
            1, {kit::sunsetSky(0.3), kit::comet(-0.3, 0.8, "beginning"), kit::sunGlow(1.7, 0.4)}),
        kit::layer(2, {kit::clouds({.miny = 0.5}), kit::sunsetGround(-0.7)}),
        kit::silhouettes({
            own(kProp),
            kit::plungerImages({.number = 1, .base = kit::kPlungerBase2, .baseBody = 111}),
            own(kWindmill),
            woman(),
            kit::ballImages(),
            kit::foreground("4"),
        }),
    });
}

constexpr kit::Tip kProverb{0.5, "level4.hint", 14, 0, -0.2};

// The baby raised in place of the baby held, from the first frame of its dance.
void raiseBaby(Level& lvl) {
    kit::object<obj::Animation>(lvl, "baby").sprite->setVisible(false);
    auto& raised = kit::object<obj::Animation>(lvl, "babyraised");
    raised.sprite->setVisible(true);
    raised.rewind();
}

} // namespace

LevelDefPtr level4(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "4");
    def->music = lvl::table(kMusic, "4");
    def->obj = objects();
    def->texts = {"level4.hint"};
    def->events["success"] = [](Level& lvl, std::span<const Value>) {
        lvl.data->set("success", true);
        raiseBaby(lvl);
        return Value();
    };
    def->events["hint"] = [](Level& lvl, std::span<const Value>) {
        kit::showTip(lvl, kProverb);
        return Value();
    };
    def->events["update"] = [](Level& lvl, std::span<const Value>) {
        if (!kit::isSet(lvl, "success")) {
            lvl.event("hint");
        }
        return Value();
    };
    return def;
}

} // namespace marbellow
