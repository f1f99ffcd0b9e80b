#pragma once

// The spring-loaded launcher: the player pulls the head back along its prismatic joint and lets
// go; the head shoots forward with an impulse that grows with the pull. The joint motor is the
// spring back to rest; while held, a mouse joint drags the head along its axis.

#include "obj/interactive/interactive.hpp"
#include "obj/sounds.hpp"

#include <string>

namespace marbellow::obj {

class Plunger : public Interactive {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }

    static constexpr double speed = 2;
    static constexpr double acceleration = 20;
    static constexpr double dtvelocity = 12;
    static constexpr double limit = 0.025;

    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void beginTouch(double x, double y) override;
    void endTouch(double x, double y) override;
    void update(double dt) override;

    double retracted = 0;
    double idle = 0;
    double translation = 0;
    double force = 0;
    double impulse = 0;
    std::string state = "idle";
    b2d::JointPtr mjoint;
    SoundLoop sliding;

  private:
    bool broken() const { return quiet() || !joint || joint->isDestroyed(); }
    // The point on the head's axis nearest to (x, y), world metres.
    b2Vec2 onAxis(const b2Body& head, double x, double y) const;
    void springOn();
};

} // namespace marbellow::obj
