#pragma once

// A piece of frozen glass: its body starts inactive and hangs where the map put it; a tap thaws
// it. It is frozen again at its starting place `activetime` s after its own thaw (`reset`) or
// after no inactive body is left in the level's world.

#include "obj/interactive/interactive.hpp"

#include <string>

namespace marbellow::obj {

class Frozen : public Interactive {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }

    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void beginTouch(double x, double y) override;
    void update(double dt) override;
    void respawn();

    bool reset = false;
    double activetime = 9;
    double spawnx = 0, spawny = 0, spawna = 0;
    std::string state = "inactive";
    double time = 0;

  private:
    int inactiveBodies() const;
};

} // namespace marbellow::obj
