#pragma once

// A body on a revolute joint of the map, turned by circling the pointer around the joint: each
// step's angular movement of the pointer becomes a torque. A sliding loop follows its speed.

#include "obj/interactive/interactive.hpp"
#include "obj/sounds.hpp"

#include <optional>

namespace marbellow::obj {

class Drag : public Interactive {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }

    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void beginTouch(double x, double y) override;
    void endTouch(double x, double y) override;
    void update(double dt) override;

    double acceleration = 10;
    double force = 0;
    std::optional<double> target;
    SoundLoop sliding;
    double volume = 0;

  private:
    bool broken() const { return quiet() || !joint || joint->isDestroyed(); }
};

} // namespace marbellow::obj
