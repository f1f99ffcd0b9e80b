/*
 * Tests a light from its shadow geometry up to the pixels it draws. The quads are first checked as
 * pure functions; the fixture then puts bodies in a physics world, gives the light a source and a
 * position, and calls sync to cast the quads that the layer draws. Source comes before position,
 * since a light without a source keeps no position, and sync comes before any look at the shadows.
 * The last test uses the same window and glow image for the level effects.
 */
#include "core/visuals/effects.hpp"
#include "core/visuals/light.hpp"
#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/window.hpp"
#include "support/artifacts.hpp"
#include "support/gl_window.hpp"
#include "support/media_fixture.hpp"
#include "utils/host/b2d/world.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

using namespace marbellow;
using platform::Vec2;

namespace {

// Points are compared in order: near, far, far, near, as the quad runs round its outline. The
// tolerance fits expected values written to four decimals.
void expectQuad(const ShadowQuad& got, const ShadowQuad& want) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << "point " << i;
    }
}

// A soft round glow, white in the middle.
std::shared_ptr<const platform::Image> glowImage(int size) {
    platform::ImageData data{size, size, std::vector<unsigned char>(size * size * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's middle from the image's middle, as a share of the radius: 0
            // at the centre, 1 at the rim and more in the corners, which the clamp makes fully
            // transparent.
            double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
            double a = std::clamp(1 - d, 0.0, 1.0);
            unsigned char* p = &data.pixels[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // The square root keeps the glow strong further out: halfway to the rim alpha is 255 *
            // sqrt(0.5), about 180, rather than 128.
            p[3] = static_cast<unsigned char>(std::lround(255 * std::sqrt(a)));
        }
    }
    return std::make_shared<const platform::Image>(data);
}

TEST(LightQuads, BoxAndCircleCastFromTheirSilhouettes) {
    const Vec2 square[] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    // The two left corners look widest apart from (-3, 0), so they are the silhouette. Each far
    // point lies 5 further along the ray from the light: (2.5, -0.5) has length 2.5495, which adds
    // (4.9029, -0.9806) to the corner.
    expectQuad(LightSource::convexQuad({-3, 0}, square, 4),
               {Vec2{-0.5, -0.5}, Vec2{4.4029, -1.4806}, Vec2{4.4029, 1.4806}, Vec2{-0.5, 0.5}});
    // A circle's near points are the ends of the diameter at right angles to the ray to its
    // centre, not the points where the rays touch it.
    expectQuad(LightSource::circleQuad({0, 0}, {2, 0}, 0.5),
               {Vec2{2, -0.5}, Vec2{6.8507, -1.7127}, Vec2{6.8507, 1.7127}, Vec2{2, 0.5}});
    // With the light exactly on the only point there is no ray direction, and the quad shrinks to
    // that point instead of filling with NaN.
    const Vec2 same[] = {{1, 1}};
    expectQuad(LightSource::convexQuad({1, 1}, same, 1),
               {Vec2{1, 1}, Vec2{1, 1}, Vec2{1, 1}, Vec2{1, 1}});
}

class LightTest : public ::testing::Test {
  protected:
    // The window shows 16 by 12 metres with the world's origin in its middle.
    static constexpr int width = 320, height = 240, pixelsPerMetre = 20;

    void SetUp() override {
        std::tie(window, renderer) = test::openGlWindow("light test", width, height);
        glow = glowImage(64);
        light = std::make_unique<LightSource>(*layer);
    }
    void TearDown() override {
        // Let go in the reverse of the order of making, so that the window outlasts what was made
        // with it.
        light.reset();
        glow.reset();
        renderer.reset();
        window.reset();
    }
    platform::ImageData drawFrame() {
        renderer->clear({0.25f, 0.3f, 0.45f, 1});
        renderer->push();
        renderer->translate(width / 2.0, height / 2.0);
        renderer->scale(pixelsPerMetre, pixelsPerMetre);
        layer->draw(*renderer);
        renderer->pop();
        // Drawing still queued has to be carried out before the pixels are read back.
        renderer->flush();
        return renderer->readPixels();
    }
    // The pixel of a world point (y up).
    static std::pair<int, int> pixel(double x, double y) {
        // The point (2, 2.5) falls on column 160 + 40 = 200 and row 120 - 50 = 70.
        return {static_cast<int>(width / 2.0 + x * pixelsPerMetre),
                static_cast<int>(height / 2.0 - y * pixelsPerMetre)};
    }
    // Sum of the three low bytes of the pixel, from 0 to 765; the highest byte is left out. The
    // clear colour in drawFrame comes to about 255.
    static int brightness(const platform::ImageData& image, double x, double y) {
        auto [px, py] = pixel(x, y);
        unsigned p = image.pixel(px, py);
        return static_cast<int>((p & 0xff) + (p >> 8 & 0xff) + (p >> 16 & 0xff));
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    std::shared_ptr<const platform::Image> glow;
    scene::LayerPtr layer = std::make_shared<scene::Layer>(0, 0);
    std::unique_ptr<LightSource> light;
    b2d::World world;
};

TEST_F(LightTest, OffLightCastsAndDrawsNothing) {
    world.newBody("static", 0, 0)->newBox(0.5, 0.5);
    light->setPosition(-3, 0);
    EXPECT_FALSE(light->getPosition());
    light->sync(world);
    EXPECT_TRUE(light->shadows(BodyKind::staticBody).empty());
    platform::ImageData frame = drawFrame();
    // The first point would lie in the box's shadow if the light were on, the second well outside
    // it; equal brightness means no shadow was drawn.
    EXPECT_EQ(brightness(frame, 2, 0), brightness(frame, 2, 5));
    EXPECT_GT(brightness(frame, 2, 0), 150);
}

TEST_F(LightTest, FixturesIgnoredBodiesAndSensorsDecideTheQuads) {
    auto box = world.newBody("static", 0, 0);
    box->newBox(0.5, 0.5);
    auto pair = world.newBody("dynamic", 0, 3);
    pair->newCircle(0.2);
    pair->newBox(0.2, 0.2, 0.5, 0);
    // A sensor casts nothing, so this body yields two quads from its three fixtures.
    pair->newCircle(0.3, -0.5, 0)->setSensor(true);
    auto ignored = world.newBody("kinematic", 0, -3);
    ignored->newBox(0.5, 0.5);
    light->ignoreBodies({ignored});
    light->setSource(glow);
    light->setPosition(-3, 0);
    ASSERT_TRUE(light->getPosition());
    EXPECT_DOUBLE_EQ(light->getPosition()->x, -3);
    light->sync(world);

    ASSERT_EQ(light->shadows(BodyKind::staticBody).size(), 1u);
    expectQuad(light->shadows(BodyKind::staticBody)[0],
               {Vec2{-0.5, -0.5}, Vec2{4.4029, -1.4806}, Vec2{4.4029, 1.4806}, Vec2{-0.5, 0.5}});
    EXPECT_EQ(light->shadows(BodyKind::dynamicBody).size(), 2u);
    EXPECT_TRUE(light->shadows(BodyKind::kinematicBody).empty());
    // A second sync replaces the dynamic quads; if it added to them there would be four.
    light->sync(world);
    EXPECT_EQ(light->shadows(BodyKind::dynamicBody).size(), 2u);
}

TEST_F(LightTest, StaticShadowsWaitForAMoveBeyondAMillimetre) {
    auto box = world.newBody("static", 0, 0);
    box->newBox(0.5, 0.5);
    light->setSource(glow);
    light->setPosition(-3, 0);
    light->sync(world);
    const ShadowQuad before = light->shadows(BodyKind::staticBody)[0];

    // Half a millimetre is within the limit, so the static quads still count as current and the
    // next sync keeps them.
    light->setPosition(-3, 0.0005);
    EXPECT_TRUE(light->staticShadowsCurrent());
    world.destroyBody(box); // a static body's old shadow stays until the light moves
    light->sync(world);
    ASSERT_EQ(light->shadows(BodyKind::staticBody).size(), 1u);
    expectQuad(light->shadows(BodyKind::staticBody)[0], before);

    // Now 2 mm from where the shadows were cast and 1.5 mm from the last position, beyond the
    // limit either way. The next sync casts anew and finds the box gone.
    light->setPosition(-3, 0.002);
    EXPECT_FALSE(light->staticShadowsCurrent());
    light->sync(world);
    EXPECT_TRUE(light->shadows(BodyKind::staticBody).empty());
    EXPECT_TRUE(light->staticShadowsCurrent());
}

TEST_F(LightTest, ShadowsFallBlackBehindBodiesAwayFromTheLight) {
    world.newBody("static", 0, 0)->newBox(0.5, 0.5);
    world.newBody("dynamic", 0, -3)->newCircle(0.5);
    light->setSource(glow, std::array{255.0, 220.0, 160.0}, 1, 14);
    light->setPosition(-3, 0);
    light->sync(world);
    platform::ImageData frame = drawFrame();

    test::saveArtifact(frame, "media/light_shadows.png");

    // The box's shadow edge leaves the corner (-0.5, 0.5) with a slope of 0.2. At x = 3.5 it
    // stands at 1.3, so 1.2 is two pixels inside; at x = 2 it stands at 0.9 + 0.1 = 1, well below
    // 2.5.
    struct Case {
        double x, y;
        bool dark;
    } cases[] = {
        {0, 0, true},      // the box itself lies in its shadow
        {2, 0, true},      // behind the box
        {3.5, 1.2, true},  // near the shadow's widening edge
        {2, 2.5, false},   // beside it
        {-1.5, 0, false},  // between the light and the box
        {1.5, -4.5, true}, // behind the circle, on the ray from the light
        {-1.5, -3, false}, // the lit side of the circle
    };
    for (const auto& c : cases) {
        int b = brightness(frame, c.x, c.y);
        if (c.dark) {
            EXPECT_EQ(b, 0) << c.x << ", " << c.y;
        } else {
            EXPECT_GT(b, 200) << c.x << ", " << c.y;
        }
    }
}

TEST_F(LightTest, LevelEffectsUseTheirLayersAndTable) {
    media_test::ManualClock clock;
    media_test::ScriptedRandom random;
    ParticlePool pool(16);
    std::array<scene::LayerPtr, 6> layers;
    for (auto& l : layers) {
        l = std::make_shared<scene::Layer>(0, 0);
    }
    // The lookup answers every name with the same glow, as only layers, modes and numbers are
    // checked here.
    EffectMap fx = makeLevelEffects({pool, clock, random, 500}, layers,
                                    [this](std::string_view) { return glow; });
    ASSERT_EQ(fx.size(), 6u);
    Particle* flash = fx.at("skyflash")->insert(0, 0, 0, 0, {});
    ASSERT_TRUE(flash);
    EXPECT_DOUBLE_EQ(flash->life, 0.75);
    EXPECT_EQ(flash->sprite->getScale().x, 16);
    EXPECT_EQ(flash->sprite->getMode(), platform::BlendMode::add);
    EXPECT_EQ(layers[1]->size(), 1u);
    Particle* dust = fx.at("dust")->insert(0, 0, 0, 0, {});
    EXPECT_EQ(dust->sprite->getMode(), platform::BlendMode::alpha);
    EXPECT_EQ(layers[2]->size(), 1u);
    EXPECT_FLOAT_EQ(dust->sprite->getColor().r, 0);
    for (auto& [name, effect] : fx) {
        effect->clear();
    }
    // Clearing the effects has to give both records back to the pool they share.
    EXPECT_EQ(pool.available(), 16u);
}

} // namespace
