// Level 1, the tutorial: the held ball, the machine that starts at 3 s, the chains that seem to
// run for ever and the coaching tips that teach the plunger.

#include "core/bindings.hpp"
#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "core/text/text.hpp"
#include "core/text/upper.hpp"
#include "lvl/builder.hpp"
#include "lvl/levels/numbered.hpp"
#include "obj/interactive/plunger.hpp"

#include <cmath>
#include <optional>
#include <string>

namespace marbellow {

namespace {

constexpr double kChainPeriod = 0.096; // half a chain tile (128 px drawn at scale 1.5)

constexpr std::string_view kData = R"({
  title = "1", map = "1.ser", prevlevel = "title", nextlevel = "2", ball = 55,
})";

constexpr std::string_view kMusic = R"({solo = "chords120", ambience = "wind"})";

constexpr std::string_view kObj = R"({
  {type = "plunger", name = "plunger", bid = 100, hitmask = 17},
  {type = "trigger", func = "chargeup", delay = 2.5},
  {type = "trigger", func = "start", delay = 3},
  {type = "trigger", bid = 15, func = "complete"},
  {type = "trigger", bid = 26, func = "bonus", params = {true}},
  {type = "trigger", bid = 19, func = "bonus", params = {false}},
  {type = "trigger", bid = 13, func = "noreturn"},
  {type = "trigger", func = "respawn", delay = 6, continuous = true, 23, 24, 26},
  {type = "trigger", bid = 12, func = "attempt", params = {true}},
  {type = "trigger", func = "waypoint",
    {bid = 25, params = {1}}, {bid = 12, params = {2}}, {bid = 13, params = {3, true}}},
  {type = "jointsfx", jid = 19, sfx = "motor", pitch = 1, minspeed = 0, maxspeed = 3},
  {type = "jointsfx", jid = 2, sfx = "fan", minspeed = 0, maxspeed = 3},
  {type = "material", bid = 55, sfx = "ball"},
  {layer = 1,
    {type = "image", file = "/bg/sunset1g.png", w = 6, h = 5},
    {type = "comet", x = -0.3, y = 0.5, stage = "beginning"},
    {type = "image", name = "sun", file = "/common/light.png", x = 1.9, y = 0, scale = 0.3,
      bm = "add"},
    {type = "image", name = "shine", file = "/common/light.png", x = 1.9, y = 0, scale = 2.5,
      alpha = 0.25, bm = "add"},
  },
  {layer = 2,
    {type = "clouds", image = "/common/cloud1.png", miny = -0.5, maxy = 3, count = 90},
    {type = "image", file = "/bg/sunset1h.png", y = -1, w = 6, fill = "tile"},
    {type = "birds", count = 25, miny = -0.2, maxy = 1.8, respawn = 20},
    {type = "image", file = "/bg/building.png", x = 1.35, y = -0.25, scale = 2.25},
  },
  {layer = 3, type = "image", color = {0, 0, 0},
    {file = "/bg/chain.png", h = 0.75, fill = "tile", scale = 1.5, 65, 66},
    {file = "/lvl/1-prop.ser", bid = 8},
    {file = "/lvl/1-gear.ser", 27, 28},
    {file = "/lvl/1-arm-1.ser", bid = 38, ox = 0.25, oy = -0.25},
    {file = "/lvl/1-arm-2.ser", bid = 29, ox = 0.11, oy = 0},
    {file = "/lvl/1-arm-3.ser", bid = 31, ox = 0.11, oy = 0},
    {file = "/obj/plunger-head.ser", bid = 100, ox = 0, oy = -0.25},
    {file = "/obj/plunger-arm-2.ser", 116, 117},
    {file = "/obj/plunger-arm-2.ser", angle = 3.1415926535898, 124, 125},
    {file = "/obj/plunger-arm-1.ser", 118, 119, 121, 122},
    {file = "/obj/plunger-base-1.ser", bid = 101},
    {file = "/common/ball-bg.ser", bid = 55, fixed = true, color = {32, 32, 32}},
    {file = "/common/ball.ser", bid = 55},
    {file = "/common/ball-fg.ser", bid = 55, fixed = true},
    {file = "/fg/1.ser", w = 6, h = 5},
  },
})";

double levelTime(const Level& lvl) {
    const double* t = lvl.data->get("time").number();
    return t ? *t : 0;
}

void setBallActive(Level& lvl, bool on) {
    checked::body(lvl, 55)->raw()->SetEnabled(on);
}

void showTip(Level& lvl, double seconds, std::string_view key, double bid, double ox, double oy) {
    lvl.event("showTip", seconds, key, bid, ox, oy);
}

// Hints off on a desktop: the alert naming a key bound to "hint"; hints on: the goal tip.
void openingMessage(Level& lvl) {
    const GameServices& services = lvl.game().services;
    const bool hints = services.progress && truthy(services.progress->get("hints"));
    if (hints) {
        showTip(lvl, 5, "level1.goal", 13, 0, 0.1);
        return;
    }
    if (services.mobile || !services.bindings || !services.alert || !services.lang) {
        return;
    }
    const LocaleTable* lang = services.lang();
    const std::optional<std::string> key = keyFor(*services.bindings, "hint", services.mobile);
    if (key && lang) {
        const std::string name = upper(*key);
        services.alert(lang->formatKey("level1.tutorial", {std::string_view(name)}), 5);
    }
}

// The idle time: since the latest press while it is held, else since the latest release, else
// since the start.
double idleTime(const Level& lvl, double t) {
    const double* press = lvl.data->get("lastpress").number();
    const double* release = lvl.data->get("lastrelease").number();
    if (press && (!release || *press > *release)) {
        return t - *press;
    }
    return release ? t - *release : t;
}

void coach(Level& lvl) {
    const double t = levelTime(lvl);
    if (t <= 5) {
        return;
    }
    const double a = idleTime(lvl, t);
    const auto* plunger = dynamic_cast<const obj::Plunger*>(lvl.object(Value("plunger")));
    if (!plunger || !plunger->joint || plunger->joint->isDestroyed()) {
        return;
    }
    if (plunger->state == "dragging" && a > 0.25) {
        const bool near = plunger->joint->getJointPosition() < plunger->retracted + 0.1;
        showTip(lvl, 3, near ? "level1.release" : "level1.drag", 101, 0.25, -0.1);
    } else if (plunger->state == "idle" && a > 1.5 && a < 5) {
        showTip(lvl, 3, "level1.press", 101, 0.25, -0.1);
    } else if (a > 5) {
        showTip(lvl, 3, "level1.plunger", 101, 0.25, 0.2);
    }
}

// Each chain's translation folded into one period, so the chains run without going anywhere.
void wrapChains(Level& lvl) {
    for (double jid : {20.0, 21.0}) {
        const b2d::JointPtr joint = checked::prismaticJoint(lvl, jid);
        const double t = joint->getJointPosition();
        joint->setJointTranslation(t - kChainPeriod * std::floor(t / kChainPeriod));
    }
}

LevelDefPtr build() {
    LevelDefPtr def = lvl::define("1", kData, kMusic, kObj);
    def->texts = {"level1.goal",  "level1.tutorial", "level1.hint",   "level1.drag",
                  "level1.press", "level1.release",  "level1.plunger"};
    def->events["load"] = [](Level& lvl, std::span<const Value>) {
        checked::revoluteJoint(lvl, 19)->enableMotor(true);
        setBallActive(lvl, false);
        openingMessage(lvl);
        return Value();
    };
    def->events["chargeup"] = [](Level& lvl, std::span<const Value>) {
        if (lvl.game().services.playSound) {
            lvl.game().services.playSound("chargeup", 1);
        }
        setBallActive(lvl, true);
        return Value();
    };
    def->events["start"] = [](Level& lvl, std::span<const Value>) {
        checked::revoluteJoint(lvl, 19)->enableMotor(false);
        checked::revoluteJoint(lvl, 2)->enableMotor(true);
        for (double jid : {20.0, 21.0}) {
            checked::prismaticJoint(lvl, jid)->enableMotor(true);
        }
        return Value();
    };
    def->events["update"] = [](Level& lvl, std::span<const Value>) {
        wrapChains(lvl);
        if (!truthy(lvl.data->get("attempt"))) {
            coach(lvl);
        }
        return Value();
    };
    def->events["attempt"] = [](Level& lvl, std::span<const Value> args) {
        lvl.data->set("attempt", args.empty() ? Value(true) : args[0]);
        showTip(lvl, 5, "level1.hint", 13, 0, 0.1);
        return Value();
    };
    def->events["beginTouch"] = [](Level& lvl, std::span<const Value>) {
        lvl.data->set("lastpress", levelTime(lvl));
        return Value();
    };
    def->events["endTouch"] = [](Level& lvl, std::span<const Value>) {
        lvl.data->set("lastrelease", levelTime(lvl));
        return Value();
    };
    return def;
}

} // namespace

void defineLevel1(LevelLibrary& library) {
    library.define("1", build);
}

} // namespace marbellow
