/*
 * Recovers the settings of the effects made by makeLevelEffects from the particles they emit, and
 * compares them with a table written out by hand. Two particles per effect, made with different
 * random draws, give enough to solve for lifetime, change and random spread, while layer, image,
 * colour and blend mode are read through the layers and the sprite. The sprite is read before its
 * particle is stepped for gravity, because stepping changes it, and the effect is cleared before
 * the next one is measured.
 */
#include "core/visuals/effects.hpp"
#include "platform/graphics/image.hpp"
#include "support/gl_window.hpp"
#include "support/media_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

using namespace marbellow;

namespace {

// One row of the effect table, as the effect's particles show it.
struct Row {
    std::string name;
    // Index into the six layers, or -1 when none of them holds the effect's two particles.
    int layer;
    std::string image;
    std::string mode;
    std::array<double, 3> colour;
    std::array<double, 2> lifetime;
    std::array<double, 3> alpha, scale; // initial, final, random
    std::array<double, 2> gravity;
    bool operator==(const Row&) const = default;
};

// Has to stand before the operator for Row: argument-dependent lookup searches only namespace std
// for a std::array, so the call there finds this overload by its earlier declaration.
template <std::size_t N>
std::ostream& operator<<(std::ostream& out, const std::array<double, N>& values) {
    const char* separator = "(";
    for (double v : values) {
        out << separator << v;
        separator = ", ";
    }
    return out << ")";
}

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.name << " | " << row.layer << " | " << row.image << " | " << row.mode << " | "
               << row.colour << " | " << row.lifetime << " | " << row.alpha << " | " << row.scale
               << " | " << row.gravity;
}

// Derived values carry rounding errors far below the table's precision.
double rounded(double v) {
    // Nine decimals turn 0.30000000000000004 into the same double as the literal 0.3, which lets
    // Row be compared with an exact ==.
    return std::round(v * 1e9) / 1e9;
}

TEST(EffectTable, EveryLevelEffectGetsItsRow) {
    auto [window, renderer] = test::openGlWindow("effect table", 64, 64);
    media_test::ManualClock clock;
    media_test::ScriptedRandom random;
    ParticlePool pool(4);
    std::array<scene::LayerPtr, 6> layers;
    for (auto& l : layers) {
        l = std::make_shared<scene::Layer>(0, 0);
    }
    std::map<std::string, std::shared_ptr<const platform::Image>> images;
    EffectMap fx = makeLevelEffects({pool, clock, random, 500}, layers, [&](std::string_view name) {
        // One image object is kept per name, so that a sprite's graphic can be traced back to its
        // name by comparing pointers.
        auto& image = images[std::string(name)];
        if (!image) {
            image = std::make_shared<const platform::Image>(
                platform::ImageData{2, 2, std::vector<unsigned char>(16, 255)});
        }
        return image;
    });

    std::vector<Row> rows;
    for (auto& [name, effect] : fx) {
        // With every random draw at 0.5 a particle lives l2 and changes by exactly the table's
        // change; at 0 it lives the middle and changes by the change less the random spread.
        random.fallback = 0.5;
        Particle& upper = *effect->insert(0, 0, 0, 0, {});
        random.fallback = 0;
        Particle& lower = *effect->insert(0, 0, 0, 0, {});
        const scene::Sprite& sprite = *upper.sprite;

        Row row{};
        row.name = name;
        row.layer = -1;
        row.image = "none";
        row.mode = sprite.getMode() == platform::BlendMode::add ? "add" : "alpha";
        for (std::size_t i = 0; i < layers.size(); ++i) {
            // Both particles of the current effect sit in one layer and earlier effects have been
            // cleared, so a size of 2 marks the layer.
            if (layers[i]->size() == 2) {
                row.layer = static_cast<int>(i);
            }
        }
        for (const auto& [asset, picture] : images) {
            if (sprite.getGraphic() == picture) {
                row.image = asset;
            }
        }
        const platform::Color colour = sprite.getColor();
        row.colour = {std::round(colour.r * 255), std::round(colour.g * 255),
                      std::round(colour.b * 255)};
        // For shine the two lives are 0.6 and 0.45, the middle of its range, so l1 is 2 * 0.45 -
        // 0.6 = 0.3.
        row.lifetime = {rounded(2 * lower.life - upper.life), rounded(upper.life)};
        const double alpha = sprite.getAlpha(), scale = sprite.getScale().x;
        row.alpha = {rounded(alpha), rounded(alpha + upper.dalpha),
                     rounded(upper.dalpha - lower.dalpha)};
        // The change covers a whole life. For dust it is 1.75 at a draw of 0.5 and -0.25 at 0: the
        // final scale is 0.25 + 1.75 = 2 and the random spread 1.75 + 0.25 = 2.
        row.scale = {rounded(scale), rounded(scale + upper.dscale),
                     rounded(upper.dscale - lower.dscale)};
        // The particle starts at rest, so its velocity after dt, divided by dt, is the gravity.
        const double dt = 0.1;
        effect->syncParticle(upper, upper.spawn + dt);
        row.gravity = {rounded(upper.xv / dt), rounded(upper.yv / dt)};
        rows.push_back(row);
        effect->clear();
    }

    const std::string spark = "/common/particle.png", glow = "/common/light.png";
    std::vector<Row> expected = {
        {"comet", 1, spark, "add", {255, 255, 255}, {3, 3}, {0.5, 0, 0}, {0.25, 1, 0.5}, {0, 0}},
        {"meteor", 1, spark, "add", {245, 196, 24}, {0.25, 0.3}, {1, 0, 0}, {0.25, 0, 0}, {0, 0}},
        {"skyflash", 1, glow, "add", {255, 255, 255}, {0.75, 0.75}, {1, 0, 0}, {16, 16, 0}, {0, 0}},
        {"shine", 2, spark, "add", {255, 255, 255}, {0.3, 0.6}, {1, 0, 0}, {2, 6, 0}, {0, 0}},
        {"dust", 2, spark, "alpha", {0, 0, 0}, {0.5, 0.75}, {0.5, 0, 0}, {0.25, 2, 2}, {0, 0.1}},
        {"ink", 1, spark, "alpha", {0, 0, 64}, {0.3, 0.3}, {1, 0, 0}, {0.5, 2, 0}, {0, 0}},
    };
    // The measured rows come in the map's order, by name, so the expected ones are sorted to
    // match.
    std::sort(expected.begin(), expected.end(),
              [](const Row& a, const Row& b) { return a.name < b.name; });
    EXPECT_EQ(rows, expected);
}

} // namespace
