// Level 1, the tutorial: the held ball, the machine that starts at 3 s, the chains that seem to
// run for ever and the coaching tips that teach the plunger.

#include "core/bindings.hpp"
#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "core/text/text.hpp"
#include "core/text/upper.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/kit/triggers.hpp"
#include "obj/interactive/plunger.hpp"

#include <cmath>
#include <optional>
#include <string>

namespace marbellow {

namespace {

using b2d::JointType;

constexpr double kChainPeriod = 0.096; // half a chain tile (128 px drawn at scale 1.5)

// `ball` is the body that setBallActive switches in the handlers below.
constexpr std::string_view kData = R"({
  title = "1", map = "1.ser", prevlevel = "title", nextlevel = "2", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "chords120", ambience = "wind"})";

// The coach looks the plunger up by this name, and body 100 is the head that plungerImages derives
// from number 1. Change them together.
constexpr std::string_view kPlunger =
    R"({type = "plunger", name = "plunger", bid = 100, hitmask = 17})";

// The true in `params` is what the `attempt` handler stores in the level data, which ends the
// coaching.
constexpr std::string_view kAttempt =
    R"({type = "trigger", bid = 12, func = "attempt", params = {true}})";

// These are the two joints whose motors the handlers switch: 19 from `load` until `start`, then 2.
constexpr std::string_view kJointSounds = R"({
  {type = "jointsfx", jid = 19, sfx = "motor", pitch = 1, minspeed = 0, maxspeed = 3},
  {type = "jointsfx", jid = 2, sfx = "fan", minspeed = 0, maxspeed = 3},
})";

constexpr std::string_view kBuilding =
    R"({type = "image", file = "/bg/building.png", x = 1.35, y = -0.25, scale = 2.25})";

// Bare numbers list several bodies that share one image, while `bid` names a single body that can
// also have an offset.
constexpr std::string_view kMachine = R"({
  {file = "/bg/chain.png", h = 0.75, fill = "tile", scale = 1.5, 65, 66},
  {file = "/lvl/1-prop.ser", bid = 8},
  {file = "/lvl/1-gear.ser", 27, 28},
  {file = "/lvl/1-arm-1.ser", bid = 38, ox = 0.25, oy = -0.25},
  {file = "/lvl/1-arm-2.ser", bid = 29, ox = 0.11, oy = 0},
  {file = "/lvl/1-arm-3.ser", bid = 31, ox = 0.11, oy = 0},
})";

// Joins the parsed texts above with the kit's records into one list. The timers name the
// `chargeup` and `start` handlers of this level, so renaming either side breaks the opening.
TablePtr objects() {
    auto own = [](std::string_view text) { return lvl::table(text, "1"); };
    return lvl::list({
        own(kPlunger),
        kit::timer("chargeup", 2.5),
        kit::timer("start", 3),
        kit::exitAt(15),
        kit::bonusAt(26, true),
        kit::bonusAt(19, false),
        kit::noreturnAt(13),
        kit::stuck({23, 24, 26}),
        own(kAttempt),
        kit::waypoints({{25, 1}, {12, 2}, {13, 3, true}}),
        own(kJointSounds),
        kit::ballMaterial(),
        kit::layer(1, {kit::sunsetSky(), kit::comet(-0.3, 0.5, "beginning"), kit::sunGlow(1.9, 0)}),
        kit::layer(2, {kit::clouds(), kit::sunsetGround(-1), kit::birds(), own(kBuilding)}),
        kit::silhouettes({
            own(kMachine),
            kit::plungerImages({.number = 1, .longArms = true, .baseBody = 101}),
            kit::ballImages(),
            kit::foreground("1"),
        }),
    });
}

// Both tips sit 0.1 m above body 13, the exit waypoint; the first opens the level and the second
// follows an attempt.
constexpr kit::Tip kGoal{5, "level1.goal", 13, 0, 0.1};
constexpr kit::Tip kProverb{5, "level1.hint", 13, 0, 0.1};

// Hints off on a desktop: the alert naming a key bound to "hint"; hints on: the goal tip.
void openingMessage(Level& lvl) {
    const GameServices& services = lvl.game().services;
    // Without a progress record hints count as off, which leads to the alert instead of the goal
    // tip.
    const bool hints = services.progress && truthy(services.progress->get("hints"));
    if (hints) {
        kit::showTip(lvl, kGoal);
        return;
    }
    // Any of these services may be unset, and the lines below use them without another check.
    if (services.mobile || !services.bindings || !services.alert || !services.lang) {
        return;
    }
    const LocaleTable* lang = services.lang();
    const std::optional<std::string> key = keyFor(*services.bindings, "hint", services.mobile);
    // The alert needs a bound key and a loaded locale table; if either is missing, the level opens
    // without a message.
    if (key && lang) {
        // The upper-case name is kept in a variable because the argument list holds just a view of
        // it.
        const std::string name = upper(*key);
        services.alert(lang->formatKey("level1.tutorial", {std::string_view(name)}), 5);
    }
}

// Picks a tip from the plunger's state and the time since the last touch. It runs on each update
// until the attempt and may ask for a tip every time, since the runner ignores requests while one
// is showing.
void coach(Level& lvl) {
    // The goal tip lasts 5 s, so coaching waits until it has had its time.
    if (kit::levelTime(lvl) <= 5) {
        return;
    }
    const double a = kit::idleTime(lvl);
    const auto& plunger = kit::object<obj::Plunger>(lvl, "plunger");
    // The joint can be absent or already destroyed, and its position is read below.
    if (!plunger.joint || plunger.joint->isDestroyed()) {
        return;
    }
    // Holding for over 0.25 s gets a drag or release tip. An idle plunger gets the press tip after
    // 1.5 s: idle for 1 s shows nothing, 3 s shows it. Past 5 s the general plunger tip takes
    // over, in any state but a long drag.
    if (plunger.state == kit::state::dragging && a > 0.25) {
        // Within 0.1 of the retracted position the pull is far enough, so the advice changes from
        // dragging to letting go.
        const bool near = plunger.joint->getJointPosition() < plunger.retracted + 0.1;
        kit::showTip(lvl, {3, near ? "level1.release" : "level1.drag", 101, 0.25, -0.1});
    } else if (plunger.state == kit::state::idle && a > 1.5 && a < 5) {
        kit::showTip(lvl, {3, "level1.press", 101, 0.25, -0.1});
    } else if (a > 5) {
        kit::showTip(lvl, {3, "level1.plunger", 101, 0.25, 0.2});
    }
}

// Each chain's translation folded into one period, so the chains run without going anywhere.
void wrapChains(Level& lvl) {
    for (double jid : {20.0, 21.0}) {
        const b2d::JointPtr joint = checked::prismaticJoint(lvl, jid);
        const double t = joint->getJointPosition();
        // Takes off whole periods: 0.25 holds two, so it becomes 0.25 - 0.192 = 0.058. Rounding
        // down also folds negative positions into the period: -0.02 becomes 0.076. A whole period
        // is half a tile, which keeps the jump from showing.
        joint->setJointTranslation(t - kChainPeriod * std::floor(t / kChainPeriod));
    }
}

} // namespace

// The handlers capture nothing; what they need to remember, such as the attempt and the touch
// times, lives in the level's data.
LevelDefPtr level1(const kit::Services&) {
    LevelDefPtr def = std::make_shared<LevelDef>();
    def->data = lvl::table(kData, "1");
    def->music = lvl::table(kMusic, "1");
    def->obj = objects();
    // These are the locale keys used by the tips and the alert above; a new message needs its key
    // here as well, so that the definition checker can find a missing text.
    def->texts = {"level1.goal",  "level1.tutorial", "level1.hint",   "level1.drag",
                  "level1.press", "level1.release",  "level1.plunger"};
    // The ball is held by taking it out of the simulation while joint 19 turns; `chargeup` lets it
    // go at 2.5 s.
    def->events["load"] = [](Level& lvl, std::span<const Value>) {
        kit::setMotors(lvl, JointType::Revolute, {19}, true);
        kit::setBallActive(lvl, false);
        openingMessage(lvl);
        return Value();
    };
    def->events["chargeup"] = [](Level& lvl, std::span<const Value>) {
        kit::playSound(lvl, "chargeup");
        kit::setBallActive(lvl, true);
        return Value();
    };
    // At 3 s, half a second after the ball's release, the drive passes from joint 19 to joint 2
    // and the two chains begin to move.
    def->events["start"] = [](Level& lvl, std::span<const Value>) {
        kit::setMotors(lvl, JointType::Revolute, {19}, false);
        kit::setMotors(lvl, JointType::Revolute, {2}, true);
        kit::setMotors(lvl, JointType::Prismatic, {20, 21}, true);
        return Value();
    };
    def->events["update"] = [](Level& lvl, std::span<const Value>) {
        // The chains must be folded on every update, also after the attempt, or they would travel
        // away from their place.
        wrapChains(lvl);
        if (!kit::isSet(lvl, "attempt")) {
            coach(lvl);
        }
        return Value();
    };
    def->events["attempt"] = [](Level& lvl, std::span<const Value> args) {
        // An event without arguments counts as an attempt; an explicit false would leave the
        // coaching on.
        lvl.data->set("attempt", args.empty() ? Value(true) : args[0]);
        kit::showTip(lvl, kProverb);
        return Value();
    };
    // The coach depends on these touch times. Without them idleTime would give the whole level
    // time, and a drag would get its tip at once.
    kit::recordTouches(*def);
    return def;
}

} // namespace marbellow
