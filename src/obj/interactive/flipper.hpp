#pragma once

// A pinball flipper on a revolute joint of the map: a press kicks it against its rest direction
// and reverses the map's motor while held; the release gives the motor its own speed back.

#include "obj/interactive/interactive.hpp"

#include <string>

namespace marbellow::obj {

class Flipper : public Interactive {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }

    static constexpr double dtvelocity = 2;

    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void beginTouch(double x, double y) override;
    void endTouch(double x, double y) override;

    double speed = 0;
    double impulse = 0;
    std::string state = "idle";

  private:
    bool broken() const { return quiet() || !joint || joint->isDestroyed(); }
};

} // namespace marbellow::obj
