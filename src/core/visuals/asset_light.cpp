/*
 * Passes the level's calls on to a `LightSource`. The one call with work of its own is switching
 * on by path, which first turns the asset path into an image.
 */
#include "core/visuals/asset_light.hpp"

#include "utils/pure/error.hpp"

namespace marbellow {

AssetLight::AssetLight(scene::Layer& layer, ImageLookup images)
    : m_source(layer), m_images(std::move(images)) {}

void AssetLight::ignoreBodies(const std::vector<std::shared_ptr<b2d::Body>>& bodies) {
    m_source.ignoreBodies(bodies);
}

void AssetLight::sync(b2d::World& world) {
    m_source.sync(world);
}

void AssetLight::destroy() {
    m_source.destroy();
}

void AssetLight::setSource() {
    m_source.setSource();
}

void AssetLight::setSource(std::string_view path, const std::array<double, 3>& color, double alpha,
                           double size) {
    // An empty lookup counts as "not bound", since calling an empty `std::function` would throw a
    // different exception.
    auto image = m_images ? m_images(path) : nullptr;
    if (!image) {
        throw GameError("image not bound: " + std::string(path));
    }
    // Reached only with an image, so a failed lookup leaves the current source untouched.
    m_source.setSource(std::move(image), color, alpha, size);
}

void AssetLight::setPosition(double x, double y) {
    m_source.setPosition(x, y);
}

} // namespace marbellow
