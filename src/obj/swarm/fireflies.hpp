#pragma once

// A swarm of glowing flies circling a body of the machine and following it as it moves.

#include "obj/swarm/group.hpp"

namespace marbellow::obj {

class Fireflies : public Group {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void sync(double dt) override;

    void addFlies(int n);

    struct Fly {
        double vx, vy; // scene metres per second
        double turnrate;
    };
    std::vector<Fly> flies; // alongside `sprites`

  private:
    Graphic m_picture;
    std::shared_ptr<platform::Source> m_loop;
    double m_volume = 0;
    int m_count = 0;
};

} // namespace marbellow::obj
