/*
 * Swings a body on a motorised revolute joint: create() stores the joint's own motor speed,
 * beginTouch() adds an angular kick and drives the motor the other way, and endTouch() restores
 * the stored speed. `state` pairs the two, so a repeated press or an unmatched release does
 * nothing.
 */
#include "obj/interactive/flipper.hpp"

#include "core/level/level.hpp"
#include "obj/sounds.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"velocity", Flipper::dtvelocity}};

b2RevoluteJoint* revolute(const b2d::JointPtr& joint) {
    return static_cast<b2RevoluteJoint*>(joint->raw());
}

} // namespace

const ClassInfo Flipper::info{"flipper", &Interactive::info, Call::none, kKeys, {}};

void Flipper::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Interactive::create(level, def, args);
    joint = body ? body->findJoint("revolute") : nullptr;
    if (!joint) {
        throw GameError("flipper without a revolute joint");
    }
    speed = revolute(joint)->GetMotorSpeed();
    // The kick opposes the resting motor: mass 2, velocity 2 and speed 3 give an impulse of -4. A
    // motor speed of 0 is not positive, so it gives +4.
    const double d = speed > 0 ? -1 : 1;
    impulse = body->raw()->GetMass() * key("velocity").asNumber() * d;
    state = "idle";
}

void Flipper::beginTouch(double, double) {
    if (state != "idle" || broken()) {
        return;
    }
    state = "pressed";
    body->raw()->ApplyAngularImpulse(static_cast<float>(impulse), true);
    revolute(joint)->SetMotorSpeed(static_cast<float>(-speed));
    playSound(*lvl, "flip");
    lvl->event("flipperPress", RefPtr(shared_from_this()));
}

void Flipper::endTouch(double, double) {
    if (state != "pressed" || broken()) {
        return;
    }
    state = "idle";
    revolute(joint)->SetMotorSpeed(static_cast<float>(speed));
}

} // namespace marbellow::obj
