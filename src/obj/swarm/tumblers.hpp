#pragma once

// Tumbleweeds rolling left in gusts over their shadows, nearer weeds lower, larger and drawn
// over farther ones.

#include "obj/swarm/group.hpp"

namespace marbellow::obj {

class Tumblers : public Group {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void sync(double dt) override;

    void addTumblers(int n);

    struct Weed {
        scene::Sprite* weed;
        scene::Sprite* shadow;
        double speed;
        double clock;
    };
    std::vector<Weed> weeds;

  private:
    Graphic m_weed, m_shadow;
    double m_miny = 0, m_maxy = 0, m_minspeed = 0, m_maxspeed = 0;
};

} // namespace marbellow::obj
