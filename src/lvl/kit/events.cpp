/*
 * Gives level handlers short calls over the level's data table, its checked joints and bodies, and
 * its events. The data table is the shared state: the handlers that recordTouches installs write
 * the touch times there, and idleTime reads them back. recordTouches and tipWhenReady work on the
 * definition, so they belong to building it; the other functions need a running level.
 */
#include "lvl/kit/events.hpp"

#include "core/level/game.hpp"

#include <box2d/box2d.h>

namespace marbellow::kit {

double levelTime(const Level& lvl) {
    return numberAt(lvl, key::time).value_or(0);
}

bool isSet(const Level& lvl, std::string_view key) {
    return truthy(lvl.data->get(key));
}

// A key that holds text or a boolean reads the same as a missing one: both give nullopt, so
// callers choose a default with value_or.
std::optional<double> numberAt(const Level& lvl, std::string_view key) {
    const double* number = lvl.data->get(key).number();
    return number ? std::optional<double>(*number) : std::nullopt;
}

void setMotors(Level& lvl, b2d::JointType kind, std::initializer_list<b2d::Id> joints, bool on) {
    for (b2d::Id id : joints) {
        // Joints are switched one by one, so when an id raises, those before it in the list have
        // already changed.
        checked::joint(lvl, id, kind)->enableMotor(on);
    }
}

void setActive(Level& lvl, b2d::Id body, bool on) {
    checked::body(lvl, body)->raw()->SetEnabled(on);
}

void setBallActive(Level& lvl, bool on) {
    setActive(lvl, numberAt(lvl, "ball").value_or(55), on);
}

void showTip(Level& lvl, const Tip& tip) {
    lvl.event("showTip", tip.seconds, tip.key, tip.body, tip.ox, tip.oy);
}

void hideTip(Level& lvl, std::optional<double> seconds) {
    // The two calls differ in their argument count: without seconds the event gets no argument at
    // all, not a zero.
    if (seconds) {
        lvl.event("hideTip", *seconds);
    } else {
        lvl.event("hideTip");
    }
}

void playSound(Level& lvl, std::string_view group) {
    const GameServices& services = lvl.game().services;
    // A game without a sound service stays silent here instead of calling an empty function.
    if (services.playSound) {
        services.playSound(group, 1);
    }
}

void recordTouches(LevelDef& def) {
    // Assigning by event name replaces a handler the definition already has for it.
    def.events["beginTouch"] = [](Level& lvl, std::span<const Value>) {
        lvl.data->set(key::lastpress, levelTime(lvl));
        return Value();
    };
    def.events["endTouch"] = [](Level& lvl, std::span<const Value>) {
        lvl.data->set(key::lastrelease, levelTime(lvl));
        return Value();
    };
}

void tipWhenReady(LevelDef& def, const Tip& tip) {
    // The tip is copied into the handler, but its key is a string_view, so the text behind it must
    // outlive the definition.
    def.events["ready"] = [tip](Level& lvl, std::span<const Value> args) {
        if (!args.empty() && isTrue(args[0])) {
            showTip(lvl, tip);
        }
        return Value();
    };
}

double idleTime(const Level& lvl) {
    const double t = levelTime(lvl);
    const std::optional<double> press = numberAt(lvl, key::lastpress);
    const std::optional<double> release = numberAt(lvl, key::lastrelease);
    // A press counts as held while it is later than the last release. At t = 6, press 4 and
    // release 3 give 2 s held; press 4 and release 5 give 1 s since release. Equal times count as
    // released.
    if (press && (!release || *press > *release)) {
        return t - *press;
    }
    return release ? t - *release : t;
}

std::string noObject(const Level& lvl, std::string_view type, std::string_view name) {
    const Value& title = lvl.data->get("title");
    const std::string level = title.isString() ? title.asString() : std::string("?");
    return "level " + level + " has no " + std::string(type) + " named \"" + std::string(name) +
           "\"";
}

} // namespace marbellow::kit
