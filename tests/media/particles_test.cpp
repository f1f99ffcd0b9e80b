#include "core/visuals/effects.hpp"
#include "core/visuals/particles.hpp"
#include "support/media_fixture.hpp"
#include "utils/host/b2d/world.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

using namespace marbellow;

namespace {

class ParticlesTest : public ::testing::Test {
  protected:
    ParticleEffect& effect() {
        // Made at the first call and kept, so settings made through one call still hold for the
        // next.
        if (!fx) {
            fx = std::make_unique<ParticleEffect>(pool, layer, ParticleGraphic{}, clock, random);
        }
        return *fx;
    }
    media_test::ManualClock clock;
    media_test::ScriptedRandom random;
    ParticlePool pool{8};
    scene::LayerPtr layer = std::make_shared<scene::Layer>(0, 0);
    // Declared after the pool, layer, clock and random source it is built from, so it is destroyed
    // before them.
    std::unique_ptr<ParticleEffect> fx;
};

TEST_F(ParticlesTest, LivesRunFromTheMiddleOverTheRange) {
    struct Case {
        // The life is the middle of the range plus u times its width: 0.3 to 0.6 with u near 1
        // gives 0.45 + 0.3 = 0.75, beyond l2.
        double l1, l2, u, life;
    } cases[] = {{0.25, 0.3, 0, 0.275}, {0.25, 0.3, 0.999999, 0.325}, {0.75, 0.75, 0.5, 0.75},
                 {3, 3, 0.9, 3},        {0.3, 0.6, 1 - 1e-9, 0.75},   {0.5, 0.75, 0, 0.625}};
    for (const auto& c : cases) {
        effect().lifetime(c.l1, c.l2);
        random.reals = {c.u};
        Particle* p = effect().insert(0, 0, 0, 0, {});
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->life, c.life, 1e-5) << c.l1 << " " << c.l2 << " " << c.u;
        effect().remove(p);
    }
    // A range whose end lies before its start is refused.
    EXPECT_THROW(effect().lifetime(0.3, 0.2), GameError);
}

TEST_F(ParticlesTest, DefaultLifetimeAndOldBirthsExpireAtTheFirstSync) {
    effect().insert(0, 0, 0, 0, {});
    // The clock has not moved, yet the particle goes: with no lifetime set its life is already
    // over.
    effect().sync();
    EXPECT_TRUE(effect().active().empty());
    EXPECT_EQ(layer->size(), 0u);

    effect().lifetime(0.3, 0.3);
    // Born 0.5 seconds ago with a life of 0.3, so it is over at once; the next one is born now and
    // stays.
    effect().insert(0, 0, 0, 0, clock.now - 0.5);
    effect().insert(0, 0, 0, 0, {});
    effect().sync();
    EXPECT_EQ(effect().active().size(), 1u);
}

TEST_F(ParticlesTest, TrailSpreadsPositionsAndBirthsOverTheLastInterval) {
    effect().lifetime(1, 1);
    // Particle j sits j / 4 of the way along and is born j / 4 into the last 0.1 seconds: the
    // first at the start, the fourth at 0.75 and 0.025 seconds ago. The end itself gets none.
    effect().emitTrail(4, 0.1, 0, 0, 1, 0, 0, 0);
    ASSERT_EQ(effect().active().size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        const Particle& p = *effect().active()[j];
        EXPECT_DOUBLE_EQ(p.sprite->getPosition().x, 0.25 * static_cast<double>(j)) << j;
        EXPECT_NEAR(p.spawn, clock.now - 0.1 + 0.025 * static_cast<double>(j), 1e-12) << j;
    }
    effect().clear();

    // A single particle takes the trail's start and its earliest birth, so the end at (9, 9) plays
    // no part.
    effect().emitTrail(1, 0.2, 3, 4, 9, 9, 0, 0);
    ASSERT_EQ(effect().active().size(), 1u);
    EXPECT_DOUBLE_EQ(effect().active()[0]->sprite->getPosition().x, 3);
    EXPECT_DOUBLE_EQ(effect().active()[0]->sprite->getPosition().y, -4);
    EXPECT_NEAR(effect().active()[0]->spawn, clock.now - 0.2, 1e-12);
    effect().emitTrail(0, 0.2, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(effect().active().size(), 1u);
}

TEST_F(ParticlesTest, AnEmptyPoolDropsParticlesUntilOneExpires) {
    effect().lifetime(1, 1);
    // Seven particles now and one half a second later fill the pool of eight, with two different
    // times of expiry.
    for (int i = 0; i < 7; ++i) {
        effect().insert(0, 0, 0, 0, {});
    }
    clock.now += 0.5;
    Particle* last = effect().insert(0, 0, 0, 0, {});
    ASSERT_TRUE(last);
    EXPECT_EQ(pool.available(), 0u);
    EXPECT_EQ(effect().insert(0, 0, 0, 0, {}), nullptr);
    ParticleEffect other(pool, layer, ParticleGraphic{}, clock, random);
    // The second effect draws on the same pool, so its trail is dropped without an error and the
    // layer keeps its eight sprites.
    other.emitTrail(10, 0.1, 0, 0, 1, 0, 0, 0);
    EXPECT_TRUE(other.active().empty());
    EXPECT_EQ(layer->size(), 8u);

    clock.now += 0.6; // the first seven are over, the last is not
    effect().sync();
    EXPECT_EQ(effect().active().size(), 1u);
    EXPECT_EQ(pool.available(), 7u);
    ASSERT_EQ(effect().active()[0], last);
    // This effect has the default lifetime, but nothing syncs it, so the record stays taken.
    Particle* reused = other.insert(0, 0, 0, 0, {});
    ASSERT_TRUE(reused);
    EXPECT_NE(reused, last);
    effect().remove(last);
    EXPECT_EQ(other.insert(0, 0, 0, 0, {}), last); // the last record returned is the next taken
}

TEST_F(ParticlesTest, DustDriftsUpOnScreenAndSettingsReachOnlyLaterParticles) {
    effect().lifetime(0.5, 0.75);
    effect().gravity(0, 0.1);
    effect().alpha(0.5, 0, 0);
    Particle* early = effect().insert(0, 0, 0, 0, {});
    // Only the later particle takes this setting: the early one keeps fading from 0.5 towards 0,
    // while the late one holds 1.
    effect().alpha(1, 1, 0);
    Particle* late = effect().insert(0, 0, 0, 0, {});
    // Shorter than the shortest life the range allows, its middle at 0.625, so both particles are
    // still there to be checked.
    clock.now += 0.5;
    effect().sync();
    EXPECT_LT(early->sprite->getPosition().y, 0);
    // Gravity of 0.1 over 0.5 seconds gives 0.05, upwards in the world, hence the negative sprite
    // y above.
    EXPECT_NEAR(early->yv, 0.05, 1e-12);
    EXPECT_LT(early->sprite->getAlpha(), 0.5);
    EXPECT_DOUBLE_EQ(late->sprite->getAlpha(), 1);
}

TEST_F(ParticlesTest, EmitBodyFillsTheBodyAndGivesUpOnOneWithoutArea) {
    b2d::World world;
    auto box = world.newBody("static", 2, 1);
    box->newBox(0.5, 0.5);
    effect().lifetime(1, 1);
    // Every draw gives the same point. The box fills its own bounds, so that point is a hit.
    random.fallback = 0.3;
    effect().emitBody(3, *box, 1, 2);
    ASSERT_EQ(effect().active().size(), 3u);
    for (const Particle* p : effect().active()) {
        EXPECT_TRUE(box->testPoint(p->sprite->getPosition().x, -p->sprite->getPosition().y));
        EXPECT_EQ(p->xv, 1);
        EXPECT_EQ(p->spawn, clock.now);
    }
    effect().clear();

    auto line = world.newBody("static", 0, 0);
    // An edge encloses no point, so no position can be found; the call has to return with nothing
    // instead of searching on. The body without fixtures below must end the same way.
    line->newEdge(0, 0, 1, 0);
    effect().emitBody(5, *line, 0, 0);
    EXPECT_TRUE(effect().active().empty());
    auto bare = world.newBody("dynamic", 0, 0);
    effect().emitBody(5, *bare, 0, 0);
    EXPECT_TRUE(effect().active().empty());
}

TEST(EmitBody, ABodyWithAreaGetsEveryParticleBesideALongEdge) {
    // The circle covers a thousandth of the body's whole box, so a bounded search in that box
    // misses most of the particles.
    b2d::World world;
    auto body = world.newBody("dynamic", 3, -2);
    body->newCircle(0.1);
    body->newEdge(0, 0, 200, 0);
    media_test::ManualClock clock;
    marbellow::test::ScriptedRandom random(7);
    // Exactly as many records as particles asked for, so the count below is reached only if none
    // is missed.
    ParticlePool pool{200};
    ParticleEffect fx(pool, std::make_shared<scene::Layer>(0, 0), ParticleGraphic{}, clock, random);
    fx.lifetime(1, 1);
    fx.emitBody(200, *body, 0, 0);
    ASSERT_EQ(fx.active().size(), 200u);
    for (const Particle* p : fx.active()) {
        const auto at = p->sprite->getPosition();
        // An edge contains no points, so this holds only inside the circle.
        ASSERT_TRUE(body->testPoint(at.x, -at.y)) << at.x << ", " << -at.y;
    }
}

TEST(EffectTable, ALevelWithoutItsImagesCannotBeMade) {
    media_test::ManualClock clock;
    media_test::ScriptedRandom random;
    ParticlePool pool(16);
    std::array<scene::LayerPtr, 6> layers;
    for (auto& l : layers) {
        l = std::make_shared<scene::Layer>(0, 0);
    }
    EffectServices services{pool, clock, random, 500};
    // A lookup that returns null stops the making with an error, rather than yielding effects
    // without pictures.
    EXPECT_THROW(makeLevelEffects(services, layers, [](std::string_view) { return nullptr; }),
                 GameError);
}

} // namespace
