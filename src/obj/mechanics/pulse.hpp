#pragma once

// Runs a revolute or prismatic joint's motor at `speed` for the first `dutycycle` of every
// `period` seconds; for the rest of the period the motor is off and, with `limits`, the joint is
// locked where it stands, rounded to a multiple of `snap` from its position at creation (a
// ratchet). The joint starts locked; the motor switch stays as the map has it until the first
// step.

#include "obj/base.hpp"

#include <optional>

namespace marbellow::obj {

class Pulse : public Base {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void update(double dt) override;
    // enabled = active; time = t when given; the motor on when active, off otherwise.
    void enable(std::span<const Value> args);

    double dutycycle = 0;
    double period = 0;
    double speed = 0;
    double acceleration = 0;
    double time = 0;
    std::optional<double> snap;
    bool limits = true;
    bool enabled = true;
    double angle = 0; // the joint's position at creation: radians or metres
};

} // namespace marbellow::obj
