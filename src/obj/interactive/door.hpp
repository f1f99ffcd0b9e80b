#pragma once

// A door on a revolute joint of the map: a tap opens it (the motor lets go and it swings
// freely, creaking at each turn), after `opentime` s not held it closes with the map's motor,
// shuts within 2.5 degrees of where it started, and reopens when it cannot close in time. An
// optional wheel shows how long it stays open.

#include "obj/interactive/interactive.hpp"
#include "obj/sounds.hpp"

#include <numbers>
#include <optional>
#include <string>

namespace marbellow::obj {

class Door : public Interactive {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }

    static constexpr double closewait = 2;
    static constexpr double limit = 2.5 * std::numbers::pi / 180;

    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void beginTouch(double x, double y) override;
    void update(double dt) override;

    void open();
    void close();
    void shut();

    b2d::BodyPtr cbody;
    double opentime = 2;
    double closetime = 4;
    double jangle = 0;
    double lastjspeed = 0;
    double lastjangle = 0;
    std::string state = "closed";
    std::optional<double> time = 0;
    SourcePtr creak;

  private:
    bool broken() const { return quiet() || !joint || joint->isDestroyed(); }
    void swing(double dt);
};

} // namespace marbellow::obj
