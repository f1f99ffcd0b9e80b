/*
 * Loads a world written by a fixture script and checks that its support carries a ball while its
 * reveal polygon and its sensor let balls through.
 */
#include "support/fixture_worlds.hpp"
#include "utils/host/b2d/ser.hpp"
#include "utils/host/b2d/world.hpp"

#include <gtest/gtest.h>
#include <string>

namespace marbellow::b2d {
namespace {

// The world the parts' fixture script writes into the build folder.
void loadParts(World& world) {
    loadText(world, test::fixtureWorldText("parts.ser"), "lvl/ser/parts.ser");
}

// Steps the whole world, not just the asked body, so one call moves every ball in it.
double heightAfter(World& world, double id, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        world.step(1.0 / 60, 8, 3);
    }
    return world.getBody(id)->raw()->GetPosition().y;
}

TEST(Parts, ABallRestsOnASupportAndFallsThroughTheRevealPolygonAndTheSensor) {
    World world;
    loadParts(world);
    // The floor's top at -1.3 plus the ball's radius of 0.1.
    const double floorRest = -1.3 + 0.1;
    // This call runs the three seconds; the two checks after it read the other balls at the same
    // moment.
    EXPECT_NEAR(heightAfter(world, 51, 3), 0.2 + 0.1, 0.01) << "on the support's top";
    EXPECT_NEAR(world.getBody(52)->raw()->GetPosition().y, floorRest, 0.01) << "through the reveal";
    EXPECT_NEAR(world.getBody(53)->raw()->GetPosition().y, floorRest, 0.01) << "through the sensor";
}

TEST(Parts, TheRevealPolygonIsOnePolygonAndTheSensorASensor) {
    World world;
    loadParts(world);
    const auto reveal = world.getBody(1001)->fixtures();
    ASSERT_EQ(reveal.size(), 1u);
    EXPECT_EQ(reveal[0]->raw()->GetType(), b2Shape::e_polygon);
    // The shape must arrive as a single polygon with four corners, not split into several
    // fixtures.
    EXPECT_EQ(static_cast<const b2PolygonShape*>(reveal[0]->raw()->GetShape())->m_count, 4);
    const auto sensor = world.getBody(17)->fixtures();
    ASSERT_EQ(sensor.size(), 1u);
    EXPECT_TRUE(sensor[0]->raw()->IsSensor());
}

} // namespace
} // namespace marbellow::b2d
