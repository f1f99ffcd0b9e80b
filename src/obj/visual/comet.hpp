#pragma once

// The comet of the sky, in one of six stages; its trail is the level's "comet" effect.

#include "obj/timed_effect.hpp"
#include "obj/visual/image.hpp"

namespace marbellow::obj {

class Comet : public Image {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void sync(double dt) override;
    // Fires "skyflash" and restarts the comet as the growing light of its explosion.
    void explode();

    std::string stage;
    double time = 0;
    double mark = 0; // the last emission, on the effect's clock
    TimedEffect* effect = nullptr;

  private:
    void trail(double alpha);
};

} // namespace marbellow::obj
