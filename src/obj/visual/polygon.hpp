#pragma once

// Fills its body's single polygon fixture with the sprite's tint and alpha.

#include "obj/visual/sprite.hpp"

namespace marbellow::obj {

class Polygon : public Sprite {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void redraw();
};

} // namespace marbellow::obj
