#pragma once

// What the oscillator and the pulse share: driving a revolute or prismatic joint's motor.

#include "utils/host/b2d/world.hpp"
#include "utils/pure/value.hpp"

#include <span>
#include <string_view>

namespace marbellow::obj {

class Base;

// a mod p in [0, p) for p > 0, never p itself (a tiny negative remainder plus p rounds to p).
double flooredMod(double a, double p);

// Raises "Missing joint in <what>: <jid>" when the object has no joint.
void requireJoint(const Base& self, std::string_view what);

// The motor's maximum force (prismatic) or torque (revolute) and its speed; false for any
// other joint type.
bool setMaxMotorForce(b2d::Joint& joint, double force);
bool setMotorSpeed(b2d::Joint& joint, double speed);

// Limits of a revolute (radians) or prismatic (metres) joint; false for any other type.
bool setLimits(b2d::Joint& joint, bool on, double lower, double upper);

// The `enable` operation: enabled = active, time = t when given, the motor on or off. A joint
// destroyed under the object is left alone.
void enableMotor(Base& self, std::string_view what, bool& enabled, double& time,
                 std::span<const Value> args);

} // namespace marbellow::obj
