#pragma once

// A part that breaks off when its target (by default the ball) touches it: it loses its joints,
// becomes a dynamic body that collides with nothing and falls out of the scene.

#include "obj/base.hpp"

#include <string>

namespace marbellow::obj {

class Breakable : public Base {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }

    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void update(double dt) override;
    void explode();

    b2d::BodyPtr target;
    double w = 0.2, h = 0.1;
    std::string state = "idle";

  private:
    Value m_tid;
};

} // namespace marbellow::obj
