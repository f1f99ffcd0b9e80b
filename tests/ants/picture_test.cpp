/*
 * Renders the scene with a stroke partly drawn, at two window shapes, and checks the look by
 * sampling single pixels at world points. The points for the ink, the hand and the wrist come from
 * the physics bodies, so the picture is compared with the simulation rather than with a stored
 * image.
 */
#include "support/ants_game.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace marbellow::test {
namespace {

struct Shot {
    const char* name;
    int width, height;
};

// The window size has to be set before the level opens, so this replaces the fixture's own SetUp()
// rather than running after it.
class AntsPicture : public AntsGame, public ::testing::WithParamInterface<Shot> {
  protected:
    void SetUp() override {
        LevelHarness::Config config;
        config.width = GetParam().width;
        config.height = GetParam().height;
        open(config);
    }
};

// The game in play: the swarm on the concrete, the arm reaching in from the right and a stroke
// three quarters of the way round a loop, the pen still held.
TEST_P(AntsPicture, AStrokeInPlayOverTheFloor) {
    harness->runFor(2);
    std::vector<std::pair<double, double>> points;
    // Steps of 4 degrees, up to 280 at i = 70; the gap left keeps the stroke from crossing itself.
    for (int i = 0; i <= 70; ++i) {
        const double a = 2 * std::numbers::pi * i / 90;
        points.emplace_back(-0.6 + 0.6 * std::cos(a), 0.2 + 0.5 * std::sin(a));
    }
    harness->move(points[0].first, points[0].second);
    harness->frames(45);
    harness->press(points[0].first, points[0].second);
    for (const auto& [x, y] : points) {
        harness->move(x, y);
        harness->frame();
    }
    const platform::ImageData picture = harness->shoot();
    harness->savePng(picture, GetParam().name);

    const auto rgb = [&](double x, double y) {
        const auto [px, py] = harness->toWindow(x, y);
        const unsigned p = picture.pixel(static_cast<int>(px), static_cast<int>(py));
        // Channels are unpacked from the lowest byte up; each is 0 to 255, so brightness() runs
        // from 0 to 765.
        return std::array<int, 3>{static_cast<int>(p & 0xff), static_cast<int>(p >> 8 & 0xff),
                                  static_cast<int>(p >> 16 & 0xff)};
    };
    const auto brightness = [&](double x, double y) {
        const auto c = rgb(x, y);
        return c[0] + c[1] + c[2];
    };
    // The floor: grey concrete in the open middle, darker towards the corners.
    for (const auto& [x, y] : {std::pair{0.6, 0.9}, {-2.0, 0.6}, {0.2, -0.9}}) {
        EXPECT_GT(brightness(x, y), 180) << "floor at " << x << ", " << y;
        const auto c = rgb(x, y);
        EXPECT_LT(std::abs(c[0] - c[2]), 40) << "grey at " << x << ", " << y;
    }
    // The ink: dark along the stroke, where the pen went.
    int inked = 0, edges = 0;
    for (const b2Fixture* f = level().world->getBody(1)->raw()->GetFixtureList(); f;
         f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_edge) {
            continue;
        }
        const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
        // Edge vertices are local to their body, so using their midpoint as a world point relies
        // on the body being unrotated at the origin.
        const b2Vec2 mid = 0.5f * (edge->m_vertex1 + edge->m_vertex2);
        ++edges;
        inked += brightness(mid.x, mid.y) < 200;
    }
    ASSERT_GT(edges, 40);
    // Whole-number arithmetic: with 50 edges, more than 40 must be dark.
    EXPECT_GT(inked, edges * 8 / 10) << inked << " of " << edges << " edges show";
    const b2Body* hand = level().world->getBody(10)->raw();
    // 0.25 back from body 11's position along body 10's own x axis, so the sample follows the hand
    // at any angle.
    const b2Vec2 grip =
        level().world->getBody(11)->raw()->GetPosition() - 0.25f * hand->GetWorldVector({1, 0});
    EXPECT_LT(brightness(grip.x, grip.y), 60) << "the hand's grip on the pen";
    const b2Vec2 wrist = level().world->getBody(5)->raw()->GetPosition();
    EXPECT_LT(brightness(wrist.x, wrist.y), 60) << "the wrist gear";
}

INSTANTIATE_TEST_SUITE_P(Ratios, AntsPicture,
                         ::testing::Values(Shot{"ants-16x9.png", 960, 540},
                                           Shot{"ants-4x3.png", 800, 600}),
                         [](const auto& info) {
                             // Test name suffixes may hold only letters, digits and underscores,
                             // so the picture's file name cannot serve.
                             return info.param.width == 960 ? "wide" : "four3";
                         });

} // namespace
} // namespace marbellow::test
