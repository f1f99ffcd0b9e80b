/*
 * Helpers that hide the difference between revolute and prismatic joints from the objects that
 * drive motors. The setters choose the Box2D call by joint type and report other types by
 * returning false, leaving the error text to the caller. The modulo maps a running time to a place
 * within its period.
 */
#include "obj/mechanics/motor.hpp"

#include "obj/base.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <cmath>
#include <string>

namespace marbellow::obj {

// `std::fmod` keeps the sign of `a`: for -1 and 4 it gives -1, and adding the period makes 3.
double flooredMod(double a, double p) {
    double r = std::fmod(a, p);
    if (r < 0) {
        r += p;
    }
    return r >= p ? 0 : r;
}

void requireJoint(const Base& self, std::string_view what) {
    if (self.joint) {
        return;
    }
    const Value& jid = self.def()->get("jid");
    throw GameError("Missing joint in " + std::string(what) + ": " +
                    (jid.isNumber()   ? detail::formatNumber(jid.asNumber())
                     : jid.isString() ? jid.asString()
                                      : std::string(jid.typeName())));
}

// The type is tested before the cast because `static_cast` does not check what the raw joint
// really is.
bool setMaxMotorForce(b2d::Joint& joint, double force) {
    const auto f = static_cast<float>(force);
    switch (joint.type()) {
    case b2d::JointType::Revolute:
        static_cast<b2RevoluteJoint*>(joint.raw())->SetMaxMotorTorque(f);
        return true;
    case b2d::JointType::Prismatic:
        static_cast<b2PrismaticJoint*>(joint.raw())->SetMaxMotorForce(f);
        return true;
    default:
        return false;
    }
}

bool setMotorSpeed(b2d::Joint& joint, double speed) {
    const auto s = static_cast<float>(speed);
    switch (joint.type()) {
    case b2d::JointType::Revolute:
        static_cast<b2RevoluteJoint*>(joint.raw())->SetMotorSpeed(s);
        return true;
    case b2d::JointType::Prismatic:
        static_cast<b2PrismaticJoint*>(joint.raw())->SetMotorSpeed(s);
        return true;
    default:
        return false;
    }
}

// Equal bounds lock the joint in place. With `on` false the bounds are ignored and the joint keeps
// its old ones, unused. Box2D requires `lower` not to exceed `upper`.
bool setLimits(b2d::Joint& joint, bool on, double lower, double upper) {
    const auto lo = static_cast<float>(lower);
    const auto hi = static_cast<float>(upper);
    switch (joint.type()) {
    case b2d::JointType::Revolute: {
        auto* raw = static_cast<b2RevoluteJoint*>(joint.raw());
        raw->EnableLimit(on);
        if (on) {
            raw->SetLimits(lo, hi);
        }
        return true;
    }
    case b2d::JointType::Prismatic: {
        auto* raw = static_cast<b2PrismaticJoint*>(joint.raw());
        raw->EnableLimit(on);
        if (on) {
            raw->SetLimits(lo, hi);
        }
        return true;
    }
    default:
        return false;
    }
}

// The caller passes its own fields by reference. The joint check comes first, so a missing joint
// leaves them unchanged; a missing or nil second argument keeps the current time. Both fields are
// updated even when the joint has been destroyed.
void enableMotor(Base& self, std::string_view what, bool& enabled, double& time,
                 std::span<const Value> args) {
    requireJoint(self, what);
    const bool active = !args.empty() && truthy(args[0]);
    enabled = active;
    if (args.size() > 1 && !args[1].isNil()) {
        time = args[1].asNumber();
    }
    if (!self.joint->isDestroyed()) {
        self.joint->enableMotor(active);
    }
}

} // namespace marbellow::obj
