#pragma once

// Everything the player presses: takes a press that hits the object's body (or its extra hit
// area), holds that pointer until its release and tells the level through the events
// `beginTouch` and `endTouch`. Subclasses override the hooks `beginTouch` and `endTouch`.
//
// An object holds at most one pointer. When the level pauses, a held pointer is released there
// and then: the pause menu takes the real release, which would otherwise never arrive.

#include "obj/base.hpp"

#include <optional>

namespace marbellow::obj {

class Interactive : public Base {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }

    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;

    // True when the point (scene metres) lies in a fixture of the hit mask or of the body.
    bool test(double x, double y) const;
    bool press(const Value& id, double x, double y) override;
    bool release(const Value& id, double x, double y) override;
    void pause() override;

    struct Point {
        double x, y;
    };
    // The holding pointer's scene position; none when free or when its position is unknown.
    // The pointer is `touch`.
    std::optional<Point> getTouch();

    virtual void beginTouch(double, double) {}
    virtual void endTouch(double, double) {}

    bool input = true;
    b2d::BodyPtr hitmask;
    Value touch;

  protected:
    // True when the body this object works on is gone: the object then does nothing.
    bool quiet() const { return !body || body->isDestroyed(); }

  private:
    Point m_last{0, 0}; // where the holding pointer was last seen
};

} // namespace marbellow::obj
