/*
 * Holds the fixed settings of the level effects and builds the effects from them.
 * `makeLevelEffects` goes through the table, asks the caller's lookup for each image, wraps it
 * with `imageGraphic` and applies the row with `configure`. `levelEffects` then moves the finished
 * effects into the container that the level keeps.
 */
#include "core/visuals/effects.hpp"

#include "platform/graphics/image.hpp"
#include "utils/pure/error.hpp"

namespace marbellow {
namespace {

using platform::BlendMode;
constexpr std::string_view particle = "/common/particle.png";

// Rows are filled by position, in the order of the fields of `EffectEntry`: name, layer, image,
// mode, colour, lifetime, alpha, scale, gravity. The layer indexes the six-element layer array
// without a check, so it must stay within 0 to 5.
const std::array<EffectEntry, 6> table{{
    {"comet",
     1,
     particle,
     BlendMode::add,
     std::array{255.0, 255.0, 255.0},
     {3, 3},
     {0.5, 0, 0},
     {0.25, 1, 0.5},
     {0, 0}},
    {"meteor",
     1,
     particle,
     BlendMode::add,
     std::array{245.0, 196.0, 24.0},
     {0.25, 0.3},
     {1, 0, 0},
     {0.25, 0, 0},
     {0, 0}},
    {"skyflash",
     1,
     "/common/light.png",
     BlendMode::add,
     std::array{255.0, 255.0, 255.0},
     {0.75, 0.75},
     {1, 0, 0},
     {16, 16, 0},
     {0, 0}},
    {"shine",
     2,
     particle,
     BlendMode::add,
     std::array{255.0, 255.0, 255.0},
     {0.3, 0.6},
     {1, 0, 0},
     {2, 6, 0},
     {0, 0}},
    {"dust",
     2,
     particle,
     std::nullopt,
     std::array{0.0, 0.0, 0.0},
     {0.5, 0.75},
     {0.5, 0, 0},
     {0.25, 2, 2},
     {0, 0.1}},
    {"ink",
     1,
     particle,
     std::nullopt,
     std::array{0.0, 0.0, 64.0},
     {0.3, 0.3},
     {1, 0, 0},
     {0.5, 2, 0},
     {0, 0}},
}};

void configure(ParticleEffect& fx, const EffectEntry& entry) {
    // An absent mode must not be passed on: "dust" and "ink" have none and keep the mode the
    // effect was constructed with.
    if (entry.mode) {
        fx.mode(*entry.mode);
    }
    if (entry.color) {
        fx.color((*entry.color)[0], (*entry.color)[1], (*entry.color)[2]);
    }
    fx.lifetime(entry.lifetime[0], entry.lifetime[1]);
    fx.alpha(entry.alpha[0], entry.alpha[1], entry.alpha[2]);
    fx.scale(entry.scale[0], entry.scale[1], entry.scale[2]);
    fx.gravity(entry.gravity[0], entry.gravity[1]);
}

} // namespace

const std::array<EffectEntry, 6>& effectTable() {
    return table;
}

ParticleGraphic imageGraphic(std::shared_ptr<const platform::Image> image, double ppm) {
    // The placement has to be computed before `image` is moved from below. At 100 pixels per metre
    // a 64 × 32 image gets scale 0.01 and origin (32, 16), so it measures 0.64 × 0.32 m about its
    // centre. `ppm` must not be zero.
    platform::Placement placement{
        0, 0, 0, 1 / ppm, 1 / ppm, image->width() / 2.0, image->height() / 2.0};
    return {std::move(image), placement};
}

EffectMap makeLevelEffects(
    const EffectServices& services, const std::array<scene::LayerPtr, 6>& layers,
    const std::function<std::shared_ptr<const platform::Image>(std::string_view)>& image) {
    EffectMap effects;
    for (const EffectEntry& entry : table) {
        auto picture = image(entry.image);
        // Checked here because `imageGraphic` dereferences the image at once. The throw also
        // destroys the effects made so far, as the local map owns them.
        if (!picture) {
            throw GameError("image not bound: " + std::string(entry.image));
        }
        auto fx = std::make_unique<ParticleEffect>(
            services.pool, layers[static_cast<std::size_t>(entry.layer)],
            imageGraphic(std::move(picture), services.ppm), services.clock, services.random);
        configure(*fx, entry);
        effects.emplace(std::string(entry.name), std::move(fx));
    }
    return effects;
}

// The map holds unique pointers, so the caller has to move it in; each effect changes owner
// without being rebuilt.
LevelEffects levelEffects(EffectMap made) {
    LevelEffects effects;
    for (auto& [name, effect] : made) {
        effects.emplace(name, std::move(effect));
    }
    return effects;
}

} // namespace marbellow
