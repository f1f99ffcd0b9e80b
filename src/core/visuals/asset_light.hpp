#pragma once

#include "core/level/ports.hpp"
#include "core/visuals/light.hpp"

#include <functional>
#include <memory>
#include <string_view>

namespace platform {
class Image;
}

namespace marbellow {

// The level's light source as the level and the light object use it: images named by their
// asset path, looked up among the bound images when the light is switched on.
class AssetLight final : public LevelLight {
  public:
    using ImageLookup =
        std::function<std::shared_ptr<const platform::Image>(std::string_view path)>;

    AssetLight(scene::Layer& layer, ImageLookup images);

    void ignoreBodies(const std::vector<std::shared_ptr<b2d::Body>>& bodies) override;
    void sync(b2d::World& world) override;
    void destroy() override;
    void setSource() override;
    // GameError "image not bound: " + path when the image is not bound.
    void setSource(std::string_view path, const std::array<double, 3>& color, double alpha,
                   double size) override;
    void setPosition(double x, double y) override;

    LightSource& source() { return m_source; }

  private:
    LightSource m_source;
    ImageLookup m_images;
};

} // namespace marbellow
