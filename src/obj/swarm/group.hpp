#pragma once

// The base of the swarm classes: a child layer on one level layer that holds the swarm's
// sprites, so the whole swarm is drawn at that point of the layer's order. Swarm members are
// plain sprites without bodies; each class keeps its members' own fields next to `sprites`.

#include "obj/base.hpp"
#include "platform/graphics/transform.hpp"
#include "platform/graphics/types.hpp"
#include "utils/host/scene/layer.hpp"
#include "utils/host/scene/sprite.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Source;
}

namespace marbellow::obj {

// What a sprite shows: a drawable and its placement.
struct Graphic {
    scene::Sprite::DrawablePtr drawable;
    platform::Placement placement;
    void showOn(scene::Sprite& sprite) const { sprite.setGraphic(drawable, placement); }
};

class Group : public Base {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;

    // A new sprite on the child layer at scene position (x, y), appended to `sprites`.
    scene::Sprite& addSprite(double x, double y);
    // Takes the sprite out of `sprites` (at `index` when given) and destroys it; nothing when
    // it is not there.
    void removeSprite(const scene::Sprite& sprite, std::optional<std::size_t> index = {});
    // Destroys every sprite, the newest first.
    void removeSprites();
    // Binds the meshes pattern-with-1 to pattern-with-n and gives their graphics in order,
    // each at its natural size, centred.
    std::vector<Graphic> loadAnimation(std::string_view pattern, int n);
    void unloadAnimation(std::string_view pattern, int n);

    scene::LayerPtr node;
    std::array<double, 3> color{255, 255, 255};
    platform::BlendMode bm = platform::BlendMode::alpha;
    std::vector<scene::SpritePtr> sprites;

  protected:
    // A fresh uniform number in [0, 1); a whole number from a to b, both included.
    double u() const;
    long long whole(long long a, long long b) const;
    // Binds the picture and gives it centred at `size` times its natural size (1/ppm m a pixel).
    Graphic bindImage(std::string_view name, double size = 1);
    void unbindImage(std::string_view name);
    // A source of the sound group at volume factor 0, looping.
    std::shared_ptr<platform::Source> startLoop(std::string_view group);
    double svolume() const;
    // A number key that must be given; GameError "<class> without <key>" otherwise.
    double required(std::string_view name) const;
};

} // namespace marbellow::obj
