#pragma once

// Clouds drifting left across the sky and coming back at the right; higher clouds are larger,
// less transparent and faster.

#include "obj/swarm/group.hpp"

namespace marbellow::obj {

class Clouds : public Group {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void sync(double dt) override;

    void addClouds(int n);

    struct Cloud {
        double halfWidth;
        double speed;
    };
    std::vector<Cloud> clouds; // alongside `sprites`

  private:
    std::string m_image;
    Graphic m_picture;
    std::optional<std::array<double, 3>> m_tint;
    double m_miny = 0, m_maxy = 0, m_minspeed = 0, m_maxspeed = 0;
};

} // namespace marbellow::obj
