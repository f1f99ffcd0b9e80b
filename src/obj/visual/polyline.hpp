#pragma once

// Draws its body's edge fixtures as lines, read at every draw, so strokes added or removed
// show on the next frame. The edge points are drawn as world points in the layer's frame.

#include "obj/visual/sprite.hpp"

namespace marbellow::obj {

class Polyline : public Sprite {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;

  private:
    void drawEdges(scene::Sprite& sprite, platform::Renderer& renderer) const;
};

} // namespace marbellow::obj
