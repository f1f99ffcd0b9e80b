#pragma once

// A body on a prismatic joint of the map, dragged along the joint by a mouse joint that follows
// the pointer. A sticky slider is locked by heavy damping whenever it is not held. A sliding
// loop follows its speed and a thump sounds when it runs into either end.

#include "obj/interactive/interactive.hpp"
#include "obj/sounds.hpp"

#include <string>

namespace marbellow::obj {

class Slider : public Interactive {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }

    static constexpr double maxdamping = 5000;

    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void pause() override;
    void unpause() override;
    void beginTouch(double x, double y) override;
    void endTouch(double x, double y) override;
    void update(double dt) override;

    double acceleration = 25;
    bool stick = false;
    double retracted = 0;
    double extended = 0;
    double translation = 0;
    double force = 0;
    double damping = 0;
    std::string state = "idle";
    b2d::JointPtr mjoint;
    SoundLoop sliding;
    double volume = 0;

  private:
    bool broken() const { return quiet() || !joint || joint->isDestroyed(); }
    void dropMouseJoint();
};

} // namespace marbellow::obj
