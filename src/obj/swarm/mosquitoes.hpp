#pragma once

// Mosquitoes: bodiless flies the ants scene adds one at a time; they turn in wide curves, wrap
// around the scene and buzz louder the nearer one comes to the middle.

#include "obj/swarm/group.hpp"

#include <optional>

namespace marbellow::obj {

class Mosquitoes : public Group {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void sync(double dt) override;

    struct Mosquito {
        scene::Sprite* fly;
        scene::Sprite* shadow;
        int frame;
        double time = 0;
        double heading = 0;
    };
    using Member = std::shared_ptr<Mosquito>;

    void addMosquito();
    // Members whose world position lies within r of (x, y), oldest first, appended to `out`.
    std::vector<Member>& query(double x, double y, double r, std::vector<Member>& out) const;
    std::vector<Member>& queryPolygon(std::span<const double> points,
                                      std::vector<Member>& out) const;
    // A shine where it is, then `removeMosquito`.
    void disappear(const Mosquito& member);
    // Takes it and its shadow away, without a shine.
    void removeMosquito(const Mosquito& member);
    bool removeMosquitoes(std::optional<int> n = {});

    std::vector<Member> mosquitoes; // oldest first

  private:
    void shine(const Mosquito& member) const;

    std::vector<Graphic> m_frames;
    Graphic m_shadow;
    std::shared_ptr<platform::Source> m_loop;
    Value m_loopValue; // the loop as an event argument, made once
};

} // namespace marbellow::obj
