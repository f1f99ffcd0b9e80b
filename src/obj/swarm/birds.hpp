#pragma once

// Flocks crossing the sky from left to right, `passes` times, each held unseen for `respawn`
// seconds before it flies; the flock's sound swells towards mid-span.

#include "obj/swarm/group.hpp"

namespace marbellow::obj {

class Birds : public Group {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void sync(double dt) override;

    void addBirds(int n);

    struct Bird {
        int frame;
        double clock;
        double speed;
    };
    std::vector<Bird> birds; // alongside `sprites`
    double wait = 0;
    double passes = 1;

  private:
    void removeBird(std::size_t i);

    std::vector<Graphic> m_frames;
    std::shared_ptr<platform::Source> m_loop;
    Value m_loopValue; // the loop as an event argument, made once
    double m_minx = 0, m_maxx = 0, m_miny = 0, m_maxy = 0, m_respawn = 0;
    int m_count = 0;
};

} // namespace marbellow::obj
