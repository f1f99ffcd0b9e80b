#pragma once

// Ants: small bodies that walk and pause at random, wrap around the scene's edges and pass
// through everything but the pen's ink. The ants mini-game catches them with drawn loops.

#include "obj/swarm/group.hpp"

#include <optional>

namespace marbellow::obj {

class Ants : public Group {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void update(double dt) override;
    void sync(double dt) override;

    enum class State { none, walk, wait };
    struct Ant {
        scene::Sprite* ant;
        scene::Sprite* shadow;
        b2d::BodyPtr body;
        double time = 0;
        State state = State::none;
    };
    using Member = std::shared_ptr<Ant>;

    void addAnts(int n);
    // Members whose world position lies within r of (x, y), oldest first, appended to `out`.
    std::vector<Member>& query(double x, double y, double r, std::vector<Member>& out) const;
    // Members inside the polygon x1, y1, x2, y2, ... (world metres), appended to `out`.
    std::vector<Member>& queryPolygon(std::span<const double> points,
                                      std::vector<Member>& out) const;
    // A shine where the ant is, then it goes to the right edge and walks in again.
    void disappear(const Ant& member);
    // False when there are none; otherwise removes the newest min(n, left), each with a shine.
    bool removeAnts(std::optional<int> n = {});

    std::vector<Member> ants; // oldest first

  private:
    void shine(double x, double y) const;

    std::vector<Graphic> m_frames;
    Graphic m_shadow;
    std::shared_ptr<platform::Source> m_loop;
};

} // namespace marbellow::obj
