#pragma once

// Turns contacts into level events. With a body it fires `func` with `params` once a target body
// has touched it for longer than `delay` seconds (`continuous`: without a break); one touch fires
// once, and the trigger re-arms at the first step without a touch. Without a body it is a timer:
// it fires when its count reaches `delay` (`continuous`: at every step from then on).
//
// Levels may change `delay` at run time; it applies from the next step.

#include "obj/base.hpp"

#include <string>
#include <vector>

namespace marbellow::obj {

class Trigger : public Base {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void update(double dt) override;

    // Whether any live target body touches the trigger's body.
    bool isTouching() const;

    std::vector<b2d::BodyPtr> targets;
    double delay = 0;
    std::string func;
    TablePtr params;
    bool continuous = false;
    bool detected = false;
    bool reported = false;
    double elapsed = 0;

  private:
    void updateContact(double dt);
    void updateTimer(double dt);
    void fire();
};

} // namespace marbellow::obj
