/*
 * Alternates a joint between a driven and a resting phase. Creation sets motor speed and force
 * once and records the starting position; updates only switch the motor and the limits, according
 * to where the time falls in the period. A later change to `speed` or `acceleration` therefore
 * does not reach the joint from here.
 */
#include "obj/mechanics/pulse.hpp"

#include "obj/mechanics/motor.hpp"
#include "utils/pure/error.hpp"

#include <cmath>
#include <string>

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"dutycycle", {}}, {"period", {}}, {"speed", {}},    {"acceleration", {}},
                        {"time", 0},       {"snap", {}},   {"limits", true}, {"enabled", true}};

Value enableMethod(Base& self, std::span<const Value> args) {
    static_cast<Pulse&>(self).enable(args);
    return {};
}

const Method kMethods[] = {{"enable", enableMethod}};

// Only a real boolean false turns the option off; nil and other values leave it on.
bool offOnlyWhenFalse(const Value& v) {
    return !(v.isBool() && !v.asBool());
}

} // namespace

const ClassInfo Pulse::info{"pulse", &Base::info, Call::update, kKeys, kMethods};

void Pulse::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Base::create(level, def, args);
    dutycycle = key("dutycycle").asNumber();
    if (!(dutycycle >= 0 && dutycycle <= 1)) {
        throw GameError("Duty cycle must be between 1 and 0");
    }
    requireJoint(*this, "pulse");
    period = key("period").asNumber();
    speed = key("speed").asNumber();
    acceleration = key("acceleration").asNumber();
    time = key("time").asNumber();
    const Value step = key("snap");
    snap = step.isNil() ? std::nullopt : std::optional<double>(step.asNumber());
    limits = offOnlyWhenFalse(key("limits"));
    enabled = offOnlyWhenFalse(key("enabled"));

    // Doubles as the joint type check, so the results of the later setter calls can be ignored.
    if (!setMotorSpeed(*joint, speed)) {
        throw GameError("Unsupported joint type in pulse object: " +
                        std::string(joint->typeName()));
    }
    b2Joint* raw = joint->raw();
    const float massA = raw->GetBodyA()->GetMass();
    // Box2D gives a static body mass 0, so the force is then scaled by the second body.
    const double mass = massA == 0 ? raw->GetBodyB()->GetMass() : massA;
    setMaxMotorForce(*joint, acceleration * mass);
    angle = joint->getJointPosition();
    if (limits) {
        setLimits(*joint, true, angle, angle);
    }
}

void Pulse::destroy() {
    snap.reset();
    Base::destroy();
}

void Pulse::enable(std::span<const Value> args) {
    enableMotor(*this, "oscillator", enabled, time, args);
}

void Pulse::update(double dt) {
    if (!enabled || !joint || joint->isDestroyed()) {
        return;
    }
    time += dt;
    if (!(period > 0)) {
        throw GameError("Wave period cannot be 0");
    }
    const double t = flooredMod(time, period);
    // With `period` 2 and `dutycycle` 0.25 the motor runs up to t = 0.5 and rests after it. With
    // `dutycycle` 1 it never rests, since t stays below the period.
    if (t > period * dutycycle) {
        joint->enableMotor(false);
        if (limits) {
            double position = joint->getJointPosition();
            if (snap) {
                // Rounds to the nearest notch: with `angle` 0 and `snap` 0.5, position 0.7 gives
                // 0.5 and 0.8 gives 1.
                position = angle + std::floor((position - angle) / *snap + 0.5) * *snap;
            }
            setLimits(*joint, true, position, position);
        }
        return;
    }
    // The run frees the joint even without `limits`: a joint locked by the map must move.
    joint->enableMotor(true);
    setLimits(*joint, false, 0, 0);
}

} // namespace marbellow::obj
