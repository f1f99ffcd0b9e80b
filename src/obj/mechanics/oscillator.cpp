/*
 * Computes a motor speed and a force limit for a joint from the time it has been running. Creation
 * resolves the wave name and picks the body whose mass scales the force; each update advances the
 * time, evaluates the wave and passes both values to the joint helpers. Time stands still while
 * disabled, so the wave resumes at the phase where it stopped.
 */
#include "obj/mechanics/oscillator.hpp"

#include "obj/mechanics/motor.hpp"
#include "utils/pure/error.hpp"

#include <cmath>
#include <numbers>

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"wave", {}},     {"period", {}}, {"acceleration", {}}, {"minspeed", {}},
                        {"maxspeed", {}}, {"time", 0},    {"enabled", true},    {"forcescale", 1}};

Value enableMethod(Base& self, std::span<const Value> args) {
    static_cast<Oscillator&>(self).enable(args);
    return {};
}

const Method kMethods[] = {{"enable", enableMethod}};

// An unknown name does not fail here: the error comes from `waveValue` at the first enabled step.
Oscillator::Wave waveOf(const Value& name) {
    const std::string* text = name.string();
    if (!text) {
        return Oscillator::Wave::unsupported;
    }
    if (*text == "sawtooth") {
        return Oscillator::Wave::sawtooth;
    }
    if (*text == "triangle") {
        return Oscillator::Wave::triangle;
    }
    if (*text == "sine") {
        return Oscillator::Wave::sine;
    }
    if (*text == "square") {
        return Oscillator::Wave::square;
    }
    return Oscillator::Wave::unsupported;
}

// Goes from the raw Box2D body back to its shared handle, so the oscillator can hold it and ask
// later whether the body is destroyed. Without a handle the result is null, and `update` does
// nothing.
b2d::BodyPtr handleOf(b2Body* body) {
    b2d::Body* handle = b2d::World::handleOf(body);
    return handle ? handle->shared_from_this() : nullptr;
}

} // namespace

const ClassInfo Oscillator::info{"oscillator", &Base::info, Call::update, kKeys, kMethods};

void Oscillator::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Base::create(level, def, args);
    requireJoint(*this, "oscillator");
    wave = waveOf(key("wave"));
    period = key("period").asNumber();
    acceleration = key("acceleration").asNumber();
    minspeed = key("minspeed").asNumber();
    maxspeed = key("maxspeed").asNumber();
    time = key("time").asNumber();
    enabled = truthy(key("enabled"));
    forcescale = key("forcescale").asNumber();
    range = maxspeed - minspeed;
    b2Joint* raw = joint->raw();
    b2Body* a = raw->GetBodyA();
    moving = handleOf(a->GetType() == b2_staticBody ? raw->GetBodyB() : a);
    tjoint = joint->type();
    if (tjoint == b2d::JointType::Revolute || tjoint == b2d::JointType::Prismatic) {
        joint->enableMotor(true);
    }
}

void Oscillator::destroy() {
    moving.reset();
    Base::destroy();
}

void Oscillator::enable(std::span<const Value> args) {
    enableMotor(*this, "oscillator", enabled, time, args);
}

// With p = 4, sawtooth gives 0.5 at t = 0 and 0.75 at t = 1, then drops to 0 at t = 2. Triangle
// gives 0.5, 1 and 0 at t = 0, 1 and 3. Square is 1 from t = 0 up to 2, then 0 up to 4.
double Oscillator::waveValue(Wave wave, double t, double p) {
    switch (wave) {
    case Wave::sawtooth:
        return flooredMod(t + p / 2, p) / p;
    case Wave::triangle:
        return std::abs(2 * flooredMod(t - p / 4, p) - p) / p;
    case Wave::sine:
        return (std::sin(2 * std::numbers::pi * t / p) + 1) / 2;
    case Wave::square:
        return std::floor(flooredMod(t + p / 2, p) / (p / 2));
    case Wave::unsupported:
        break;
    }
    throw GameError("Unsupported wave form in oscillator");
}

void Oscillator::update(double dt) {
    if (!enabled || !joint || joint->isDestroyed() || !moving || moving->isDestroyed()) {
        return;
    }
    const double force = moving->raw()->GetMass() * acceleration * forcescale;
    time += dt;
    // Written as a negation so that NaN is refused along with zero and negative periods.
    if (!(period > 0)) {
        throw GameError("Zero wave period in oscillator");
    }
    const double v = waveValue(wave, time, period);
    if (!(v >= 0 && v <= 1)) {
        throw GameError("Invalid oscillator output");
    }
    if (!setMaxMotorForce(*joint, force)) {
        throw GameError("Unsupported joint type in oscillator");
    }
    // With `minspeed` -2 and `range` 8, a wave value of 0.25 gives speed 0. The result needs no
    // check, as the force call above has already refused other joint types.
    setMotorSpeed(*joint, v * range + minspeed);
}

} // namespace marbellow::obj
