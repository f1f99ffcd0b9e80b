#pragma once

#include "platform/graphics/types.hpp"
#include "utils/host/scene/layer.hpp"
#include "utils/host/scene/sprite.hpp"

#include <array>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class b2Shape;

namespace platform {
class Image;
class Renderer;
} // namespace platform

namespace marbellow {

namespace b2d {
class Body;
class World;
using BodyPtr = std::shared_ptr<Body>;
} // namespace b2d

// A shadow: A, A extended, D extended, D; world metres, y up.
using ShadowQuad = std::array<platform::Vec2, 4>;

enum class BodyKind { staticBody = 0, dynamicBody = 1, kinematicBody = 2 };

// A lamp that lights a level: a glow sprite and, drawn right over it, hard black shadows cast
// 5 m beyond every non-sensor fixture of the world's bodies, away from the light.
//
// Call order: made on its layer before any object (its two sprites are the layer's bottom);
// `setSource` / `setPosition` from the light object, `sync(world)` every drawn frame just before
// the view draws, `destroy` at level unload. Static shadows are cached until the light moves more
// than 0.001 m; dynamic and kinematic ones are re-cast at every sync.
class LightSource {
  public:
    static constexpr double castLength = 5;     // metres beyond each silhouette point
    static constexpr double moveEpsilon = 1e-3; // metres; smaller moves are ignored

    explicit LightSource(scene::Layer& layer);
    ~LightSource();
    LightSource(const LightSource&) = delete;
    LightSource& operator=(const LightSource&) = delete;

    // Off: no image. On: the image centred on the light, stretched to size × size metres, colour
    // 0 to 255 (white when absent), alpha 0 to 1.
    void setSource();
    void setSource(std::shared_ptr<const platform::Image> image,
                   std::optional<std::array<double, 3>> color = {}, double alpha = 1,
                   double size = 1);
    bool isOn() const;
    // World position; none while off.
    std::optional<platform::Vec2> getPosition() const;
    void setPosition(double x, double y);
    // The bodies are kept alive by the light source.
    void ignoreBodies(const std::vector<b2d::BodyPtr>& bodies);
    // Appends the shadows of every non-ignored body whose kind is allowed, engine order.
    void bodyShadows(b2d::World& world, std::array<bool, 3> allowed);
    void sync(b2d::World& world);
    // Off, and both sprites leave the layer.
    void destroy();

    const std::vector<ShadowQuad>& shadows(BodyKind kind) const {
        return m_shadows[static_cast<int>(kind)];
    }
    bool staticShadowsCurrent() const { return m_staticCurrent; }

    // The shadow of a convex point set and of a circle, for a light at l; every point in one frame.
    static ShadowQuad convexQuad(platform::Vec2 l, const platform::Vec2* points, int count);
    static ShadowQuad circleQuad(platform::Vec2 l, platform::Vec2 centre, double radius);

  private:
    ShadowQuad castShape(platform::Vec2 l, const b2Shape& shape);
    void drawShadows(platform::Renderer& renderer) const;

    scene::SpritePtr m_light;
    scene::SpritePtr m_shadow;
    std::vector<b2d::BodyPtr> m_ignoreHeld;
    std::unordered_set<const b2d::Body*> m_ignore;
    std::array<std::vector<ShadowQuad>, 3> m_shadows;
    bool m_staticCurrent = false;
    std::vector<platform::Vec2> m_points; // scratch for one shape's points
};

} // namespace marbellow
