/*
 * Loads small levels through the shared fixture, steps them by a chosen dt and compares sprites,
 * sound sources and pixels with values worked out by hand. Where an exact outcome is wanted,
 * random.reals and random.integers are filled before the load, in the order in which the object
 * takes its draws; the other tests check ranges. Definitions give y upwards while sprite positions
 * count it downwards, so expected y values change sign between the two.
 */
#include "core/level/level.hpp"
#include "obj/swarm/birds.hpp"
#include "obj/swarm/clouds.hpp"
#include "obj/swarm/droplets.hpp"
#include "obj/swarm/fireflies.hpp"
#include "obj/swarm/stars.hpp"
#include "obj/swarm/tumblers.hpp"
#include "obj_swarm/support/swarm_fixture.hpp"

#include <cmath>
#include <numbers>

namespace marbellow::test {
namespace {

// sync(kFrame, n) runs n steps of this length, so 60 of them make one second.
constexpr double kFrame = 1.0 / 60;

using SwarmsTest = SwarmTest;

TEST_F(SwarmsTest, BirdsHoldTheirFlockForRespawnThenCrossOnceWithASwellingSound) {
    auto& birds = as<obj::Birds>(
        load(rec({{"type", "birds"}, {"layer", 1}, {"count", 25}, {"respawn", 20}})));
    RecordingSource& flock = loop("flock");
    EXPECT_TRUE(flock.looping);
    EXPECT_EQ(flock.volume(), 0);
    sync(kFrame);
    // After one step all 25 birds exist but have no graphic: they are parked left of the scene
    // until the hold ends.
    ASSERT_EQ(birds.sprites.size(), 25u);
    std::vector<double> start;
    for (const auto& bird : birds.sprites) {
        const platform::Vec2 p = bird->getPosition();
        EXPECT_GE(p.x, -7.5);
        EXPECT_LE(p.x, -6);
        EXPECT_GE(-p.y, 0);
        EXPECT_LE(-p.y, 4);
        EXPECT_EQ(bird->getGraphic(), nullptr);
        start.push_back(p.x);
    }
    // Together with the step above this makes 1200 frames, exactly the 20 s of respawn.
    sync(kFrame, 20 * 60 - 1); // still held
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_EQ(birds.sprites[i]->getPosition().x, start[i]);
    }
    // atMid stays -1 if the first bird never reaches x 0, and the comparison with 0.5 below then
    // fails.
    double loudest = 0, atMid = -1;
    int frames = 0;
    // The limit of 1800 frames, 30 s, ends the loop if the flock never leaves, so the check for an
    // empty list fails instead of the test hanging.
    while (!birds.sprites.empty() && frames < 30 * 60) {
        sync(kFrame);
        ++frames;
        loudest = std::max(loudest, static_cast<double>(flock.volume()));
        // Taken once, on the first frame at or past the centre. That frame may overshoot 0 a
        // little, hence the wider tolerance on the sound's x.
        if (!birds.sprites.empty() && atMid < 0 && birds.sprites.front()->getPosition().x >= 0) {
            atMid = flock.volume();
            EXPECT_NEAR(flock.position[0], 0, 0.01); // x / 6
            EXPECT_NEAR(flock.position[1], 1, 1e-6); // z
            EXPECT_NEAR(flock.position[2], 2.0 / 3, 1e-6);
            EXPECT_NE(birds.sprites.front()->getGraphic(), nullptr);
        }
    }
    EXPECT_TRUE(birds.sprites.empty());
    EXPECT_NEAR(atMid, 0.5, 0.01); // full at mid-span, times svolume
    EXPECT_LE(loudest, 0.5 + 1e-6);
    EXPECT_LT(flock.volume(), 0.05); // faded out at the right
    // Another 60 s is three times respawn, and no second flock may appear in it.
    sync(kFrame, 60 * 60);
    EXPECT_TRUE(birds.sprites.empty());
}

TEST_F(SwarmsTest, BirdsWaitingWithoutRespawnFlyAtOnce) {
    auto& birds = as<obj::Birds>(
        load(rec({{"type", "birds"}, {"layer", 1}, {"count", 3}, {"respawn", 0}, {"wait", 40}})));
    // 80 steps of 0.5 s are exactly the wait of 40 s, and the list is still empty; the flock needs
    // one step more.
    sync(0.5, 80);
    EXPECT_TRUE(birds.sprites.empty());
    sync(0.5); // the flock comes
    ASSERT_EQ(birds.sprites.size(), 3u);
    const double x = birds.sprites[0]->getPosition().x;
    sync(0.5);
    EXPECT_GT(birds.sprites[0]->getPosition().x, x);
}

TEST_F(SwarmsTest, ACloudPastTheLeftEdgeComesBackAtTheRight) {
    // The first draw puts x at -5 + 10 * 0.001 = -4.99, just inside the left edge. Mirroring shows
    // as a negative x scale, -4 against 4.
    random.reals = {0.001, 1.0, 0.5};
    random.integers = {1}; // mirrored
    auto& clouds = as<obj::Clouds>(
        load(rec({{"type", "clouds"}, {"layer", 0}, {"image", "/common/star.png"}, {"count", 1}})));
    scene::Sprite& cloud = *clouds.sprites[0];
    EXPECT_NEAR(cloud.getPosition().x, -4.99, 1e-9);
    EXPECT_NEAR(cloud.getPosition().y, -3, 1e-9);
    EXPECT_DOUBLE_EQ(cloud.getScale().x, -4);
    EXPECT_DOUBLE_EQ(cloud.getScale().y, 4);
    EXPECT_NEAR(cloud.getAlpha(), 0.5, 1e-6);
    EXPECT_DOUBLE_EQ(cloud.getRotation(), 0);
    // Drawn 1 m by 1 m before scaling.
    EXPECT_DOUBLE_EQ(cloud.graphic().a * assets->get("/common/star.png")->image->width(), 1);
    // In 0.005 s the cloud moves 0.0005 m, a drift of 0.1 m/s to the left. The next 0.1 s would
    // take it to -5.0005, past the edge, so it is set to exactly 5 with no overshoot carried over.
    sync(0.005);
    EXPECT_NEAR(cloud.getPosition().x, -4.9905, 1e-9);
    sync(0.1);
    EXPECT_DOUBLE_EQ(cloud.getPosition().x, 5);
}

TEST_F(SwarmsTest, StarsIgnoreCountAndTwinkleWithHalfTheirPeriod) {
    load(rec({{"type", "stars"}, {"layer", 0}, {"count", 125}}));
    const std::size_t made = as<obj::Stars>(*lvl->objects().back()).sprites.size();
    EXPECT_GE(made, 20u);
    EXPECT_LE(made, 30u);
    unload();

    random.reals = {0.5, 0.5, 0.6, 0}; // y 1.5, x 0, period 10 s, clock 0
    auto& stars = as<obj::Stars>(
        load(rec({{"type", "stars"}, {"layer", 0}, {"lowcount", 1}, {"highcount", 1}})));
    scene::Sprite& star = *stars.sprites[0];
    EXPECT_DOUBLE_EQ(star.getScale().x, 0.625);
    EXPECT_EQ(star.getMode(), platform::BlendMode::add);
    std::vector<double> alphas;
    for (int i = 0; i < 200; ++i) {
        sync(0.05);
        alphas.push_back(star.getAlpha());
    }
    // The first sample is 0.05 s into a period of 10 s, 0.005 of a turn, so alpha is about
    // 0.99975. The loop below compares samples 100 steps apart, which is 5 s, half that period.
    EXPECT_NEAR(alphas[0], 0.5 * std::cos(2 * std::numbers::pi * 0.005) + 0.5, 1e-6);
    for (int i = 0; i < 100; ++i) {
        EXPECT_NEAR(alphas[static_cast<std::size_t>(i)], alphas[static_cast<std::size_t>(i + 100)],
                    1e-5);
    }
    // The star must get nearly dark, which rules out a constant alpha that would also pass the
    // repeat check.
    EXPECT_LT(*std::min_element(alphas.begin(), alphas.end()), 0.01);
}

TEST_F(SwarmsTest, RainDriftsLeftLeaningAlongItsMotionAndFallsStraightWhenTheWindDies) {
    random.reals = {0.5, 0.5, 0.5}; // y 0, x 0, fall speed 2.25 m/s
    // The wide y range keeps the drop from reaching the bottom, so its y is the plain sum of its
    // fall.
    auto& rain = as<obj::Droplets>(load(rec({{"type", "droplets"},
                                             {"layer", 0},
                                             {"lowcount", 1},
                                             {"highcount", 1},
                                             {"miny", -100},
                                             {"maxy", 100}})));
    scene::Sprite& drop = *rain.sprites[0];
    EXPECT_DOUBLE_EQ(drop.getScale().x, 0.75);
    // The wind at the end of the step counts for the whole step: 2 s at -1 m/s gives x -2, and 2 s
    // at 2.25 m/s gives y 4.5.
    sync(2); // the wind at its strongest, -1 m/s
    EXPECT_NEAR(drop.getPosition().x, -2, 1e-9);
    EXPECT_NEAR(drop.getPosition().y, 4.5, 1e-9);
    EXPECT_NEAR(drop.getRotation(), std::atan2(1, 2.25), 1e-9);
    // With no wind at the end of this step x stays at -2, while y grows by 4 * 2.25 = 9 to 13.5.
    sync(4); // 6 s into the cycle: no wind
    EXPECT_NEAR(drop.getPosition().x, -2, 1e-9);
    EXPECT_NEAR(drop.getPosition().y, 13.5, 1e-9);
    EXPECT_NEAR(drop.getRotation(), 0, 1e-9);
}

TEST_F(SwarmsTest, RainRestartsAtTheTopAndWrapsAcrossTheScene) {
    random.reals = {0.01, 0.5, 0.0, 0.1}; // y -2.94, x 0, speed 1; the restart's x -2
    auto& rain = as<obj::Droplets>(
        load(rec({{"type", "droplets"}, {"layer", 0}, {"lowcount", 1}, {"highcount", 1}})));
    // A fall of 0.1 m from -2.94 would end at -3.04, below the bottom at -3, so the drop restarts
    // at the top, which is -3 in sprite coordinates.
    sync(0.1);
    EXPECT_NEAR(rain.sprites[0]->getPosition().y, -3, 1e-9);
    EXPECT_NEAR(rain.sprites[0]->getPosition().x, -2, 1e-9);
    // At 1 m/s the drop falls 2.9 m of the 6 m height and does not restart again, so a positive x
    // can come only from the wrap at the side.
    sync(2.9); // wind carries it past the left edge
    EXPECT_GT(rain.sprites[0]->getPosition().x, 0);
}

TEST_F(SwarmsTest, FirefliesCircleTheirBodyAndFollowItWhenItMoves) {
    auto& swarm = as<obj::Fireflies>(load(rec({{"type", "fireflies"}, {"layer", 3}, {"bid", 5}})));
    RecordingSource& hum = loop("swarm");
    EXPECT_TRUE(swarm.sprites.empty());
    sync(kFrame);
    ASSERT_EQ(swarm.sprites.size(), 30u);
    // Largest distance of a fly from (cx, cy), which is in sprite coordinates: the body's y
    // changes sign, as in (1, -0.5).
    auto farthest = [&](double cx, double cy) {
        double d = 0;
        for (const auto& fly : swarm.sprites) {
            const platform::Vec2 p = fly->getPosition();
            d = std::max(d, std::hypot(p.x - cx, p.y - cy));
        }
        return d;
    };
    EXPECT_LE(farthest(1, -0.5), 0.3);
    EXPECT_EQ(swarm.sprites[0]->getMode(), platform::BlendMode::add);
    // With the first step this is 30 frames, 0.5 s, when the hum has faded in to half of its final
    // 0.5.
    sync(kFrame, 29);
    EXPECT_NEAR(hum.volume(), 0.5 * 0.5, 1e-5);
    sync(kFrame, 600);
    EXPECT_LE(farthest(1, -0.5), 0.8);
    EXPECT_NEAR(hum.volume(), 0.5, 1e-6);
    EXPECT_EQ(hum.position, (std::array<float, 3>{0, 0, 0})); // not placed

    // The body jumps to (-1, 1), which is (-1, -1) for sprites. The flies get 10 s to gather round
    // the new place.
    lvl->world->getBody(5)->raw()->SetTransform({-1, 1}, 0);
    sync(kFrame, 600);
    EXPECT_LE(farthest(-1, -1), 0.8);
}

TEST_F(SwarmsTest, AFlyIsDrawnAtItsScaleTimesItsStoredDisplacement) {
    random.reals = {0, 0, 0, 0, 0, 1}; // at the centre, heading +x at 0.5 m/s, scale 1.2
    auto& swarm = as<obj::Fireflies>(
        load(rec({{"type", "fireflies"}, {"layer", 3}, {"bid", 5}, {"count", 1}})));
    sync(kFrame);
    sync(0.1);
    const scene::Sprite& fly = *swarm.sprites[0];
    // 0.1 s at 0.5 m/s is a displacement of 0.05 m. The position keeps it unscaled, 1.05, while
    // the drawn transform multiplies it by the scale 1.2, giving 1.06.
    EXPECT_NEAR(fly.getPosition().x, 1.05, 1e-9);
    EXPECT_NEAR(fly.transform().e, 1 + 1.2 * 0.05, 1e-9);
}

TEST_F(SwarmsTest, TumbleweedsNearerAreLowerAndDrawnOverFartherOnes) {
    auto& weeds = as<obj::Tumblers>(load(
        rec({{"type", "tumblers"}, {"layer", 2}, {"count", 8}, {"miny", -2}, {"maxy", -0.7}})));
    ASSERT_EQ(weeds.weeds.size(), 8u);
    // Starts above the highest allowed y, so the first weed passes; after that y may not rise from
    // one weed to the next. As later sprites draw over earlier ones, lower weeds come out in
    // front.
    double previous = 1;
    for (std::size_t i = 0; i < weeds.weeds.size(); ++i) {
        const auto& w = weeds.weeds[i];
        EXPECT_EQ(weeds.sprites[2 * i].get(), w.shadow); // each shadow right under its weed
        EXPECT_EQ(weeds.sprites[2 * i + 1].get(), w.weed);
        const double y = -w.weed->getPosition().y;
        EXPECT_LE(y, previous);
        EXPECT_GE(y, -2);
        EXPECT_LE(y, -0.7);
        previous = y;
    }
    const auto& first = weeds.weeds[0];
    const double x = first.weed->getPosition().x, r = first.weed->getRotation();
    sync(0.1);
    const double moved = x - first.weed->getPosition().x;
    // A weed rolls one full turn per metre moved left. After a wrap the difference in x no longer
    // tells the distance rolled, so the check is skipped.
    if (moved > 0) { // not wrapped this frame
        EXPECT_NEAR(first.weed->getRotation(), r - 2 * std::numbers::pi * moved, 1e-9);
    }
    EXPECT_EQ(first.shadow->getPosition().x, first.weed->getPosition().x);
    EXPECT_EQ(first.shadow->getRotation(), 0);
}

TEST_F(SwarmsTest, ATumbleweedLeavingTheLeftComesBackAtTheRight) {
    random.reals = {0.5, 0.0, 0.5, 0.0, 0.0}; // q 0.25, x -3.5, clock 0 (gust 0.5)
    auto& weeds =
        as<obj::Tumblers>(load(rec({{"type", "tumblers"},
                                    {"layer", 2},
                                    {"count", 1},
                                    {"color", list({Value(200), Value(100), Value(0)})}})));
    const auto& w = weeds.weeds[0];
    EXPECT_NEAR(w.weed->getAlpha(), 0.475, 1e-6);
    EXPECT_NEAR(w.shadow->getAlpha(), 0.25, 1e-6);
    EXPECT_NEAR(w.weed->getColor().r, 200.0 / 255, 1e-6);
    // The weed starts right on the left edge at -3.5, so a small step left takes it over, and the
    // shadow must jump along with it.
    sync(0.1);
    EXPECT_DOUBLE_EQ(w.weed->getPosition().x, 3.5);
    EXPECT_DOUBLE_EQ(w.shadow->getPosition().x, 3.5);
}

} // namespace
} // namespace marbellow::test

namespace marbellow::test {
namespace {

// SwarmsTest above is an alias of this fixture, so both test suites share one class and differ in
// name alone.
TEST_F(SwarmTest, AStarIsDrawnAtItsPlace) {
    random.reals = {0.5, 0.5, 0.6, 0}; // world (0, 1.5), full brightness at first
    load(list({Value(rec({{"type", "stars"}, {"layer", 0}, {"lowcount", 1}, {"highcount", 1}})),
               Value(rec({{"type", "tumblers"}, {"layer", 1}, {"count", 12}}))}));
    // A step of no time leaves the star's clock at 0, where alpha is 1.
    sync(0.0);
    const platform::ImageData frame = draw("swarm_stars_tumblers.png");
    unsigned brightest = 0; // the star is a few pixels wide
    // World (0, 1.5) falls on pixel (300, 50); the search covers three pixels around it on all
    // sides.
    for (int y = 47; y <= 53; ++y) {
        for (int x = 297; x <= 303; ++x) {
            brightest = std::max(brightest, frame.pixel(x, y) & 0xff);
        }
    }
    EXPECT_GT(brightest, 25u);
    EXPECT_EQ(frame.pixel(300, 390) & 0xffffff, 0u); // nothing below the bands
}

} // namespace
} // namespace marbellow::test
