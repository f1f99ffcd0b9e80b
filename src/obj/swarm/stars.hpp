#pragma once

// Twinkling stars in a band of the sky, larger towards its top.

#include "obj/swarm/group.hpp"

namespace marbellow::obj {

class Stars : public Group {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void sync(double dt) override;

    void addStars(int n);

    struct Star {
        double period;
        double clock;
    };
    std::vector<Star> stars; // alongside `sprites`

  private:
    Graphic m_picture;
    double m_miny = 0, m_maxy = 0;
};

} // namespace marbellow::obj
