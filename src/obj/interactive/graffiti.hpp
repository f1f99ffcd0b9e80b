#pragma once

// A drawing pen: while the surface is held, a pen body follows the pointer and leaves a stroke
// of thin edge fixtures on the surface body. A stroke that crosses itself reports the enclosed
// loop to the level (`polygonRequest`) and starts over; one that grows to `maxlength` m is
// erased with an error sound. An ink gauge on a prismatic joint shows the length used.

#include "obj/interactive/interactive.hpp"
#include "obj/sounds.hpp"

#include <vector>

namespace marbellow::obj {

class Graffiti : public Interactive {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }

    static constexpr double maxlength = 6;

    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void update(double dt) override;
    void clear();

    b2d::BodyPtr pen;
    b2d::JointPtr mjoint;
    b2d::JointPtr pjoint;
    double retracted = 0, extended = 0;
    std::vector<b2d::FixturePtr> edges;
    double ox = 0, oy = 0;
    double length = 0;
    SoundLoop scratch;
    std::vector<double> poly;

  private:
    bool broken() const;
    void gauge(double r);
    // Reports the loop closed by the segment from (x1, y1) when it crosses an older edge.
    bool closeLoop(double x1, double y1, double x2, double y2);
    TablePtr m_points; // the event's argument, kept so a report reuses it
};

} // namespace marbellow::obj
