#pragma once

#include "core/visuals/particles.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Image;
}

namespace marbellow {

// One row of the effect table: the level layer (0 to 5) and image asset an effect uses and the
// settings it gets; absent settings keep the effect's defaults.
struct EffectEntry {
    std::string_view name;
    int layer;
    std::string_view image;
    std::optional<platform::BlendMode> mode;
    std::optional<std::array<double, 3>> color;
    std::array<double, 2> lifetime;
    std::array<double, 3> alpha;
    std::array<double, 3> scale;
    std::array<double, 2> gravity;
};

// `comet`, `meteor`, `skyflash`, `shine`, `dust` and `ink`.
const std::array<EffectEntry, 6>& effectTable();

// The graphic of an image drawn centred at 1/ppm metre per pixel.
ParticleGraphic imageGraphic(std::shared_ptr<const platform::Image> image, double ppm);

using EffectMap = std::map<std::string, std::unique_ptr<ParticleEffect>, std::less<>>;

// What a level needs to make its effects: the pool, the level's six layers, the images of the
// table (by asset name; GameError "image not bound: " + name when one is missing), the clock and
// the random source.
struct EffectServices {
    ParticlePool& pool;
    const platform::Clock& clock;
    platform::Random& random;
    double ppm;
};

// A level's `fx`: one effect per table row, configured. The caller clears and drops them before it
// destroys its layers.
EffectMap makeLevelEffects(
    const EffectServices& services, const std::array<scene::LayerPtr, 6>& layers,
    const std::function<std::shared_ptr<const platform::Image>(std::string_view)>& image);

// The effects as the level holds them.
LevelEffects levelEffects(EffectMap made);

} // namespace marbellow
