#pragma once

// Rain: drops falling through a band, blown left by a wind that rises and dies every 8 s,
// each leaning along its motion.

#include "obj/swarm/group.hpp"

namespace marbellow::obj {

class Droplets : public Group {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void sync(double dt) override;

    void addDrops(int n);

    std::vector<double> speeds; // fall speeds, alongside `sprites`
    double clock = 0;

  private:
    Graphic m_picture;
    double m_miny = 0, m_maxy = 0;
};

} // namespace marbellow::obj
