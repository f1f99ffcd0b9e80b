#pragma once

// One scene-graph sprite on one of the level's six draw layers, kept on its body when it has
// one. The base of every class that draws.

#include "obj/base.hpp"
#include "utils/host/scene/layer.hpp"
#include "utils/host/scene/sprite.hpp"

namespace marbellow::obj {

class Sprite : public Base {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void sync(double dt) override;
    scene::Sprite* getSprite() override { return sprite.get(); }

    scene::SpritePtr sprite;
    bool fixed = false;

  protected:
    // The sprite class's own placement on the body, whatever a subclass makes of `sync`.
    void followBody();
};

} // namespace marbellow::obj
