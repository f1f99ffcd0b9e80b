#pragma once

// Drives a revolute or prismatic joint's motor from a periodic wave: at every step the motor
// speed is `minspeed` + wave value (0 to 1) × `range`, and the maximum force or torque is the
// moving body's mass × `acceleration` × `forcescale`. The motor is switched on at creation, so a
// disabled oscillator leaves the map's motor running until it is enabled.
//
// Levels may change `acceleration` at run time; it applies from the next step.

#include "obj/base.hpp"

namespace marbellow::obj {

class Oscillator : public Base {
  public:
    enum class Wave { sawtooth, triangle, sine, square, unsupported };

    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void update(double dt) override;
    // enabled = active; time = t when given; the motor on when active, off otherwise.
    void enable(std::span<const Value> args);

    // The wave's value at time t for period p (> 0), 0 to 1.
    static double waveValue(Wave wave, double t, double p);

    Wave wave = Wave::unsupported;
    double period = 0;
    double acceleration = 0;
    double minspeed = 0;
    double maxspeed = 0;
    double range = 0;
    double time = 0;
    bool enabled = true;
    double forcescale = 1;
    b2d::BodyPtr moving; // the joint's first body, or its second when the first is static
    b2d::JointType tjoint = b2d::JointType::Revolute;
};

} // namespace marbellow::obj
