/*
 * Checks how a world numbers its bodies and joints and what becomes of those numbers when the
 * objects are destroyed. An indexed world maps ids to objects and objects to ids, and the two
 * directions can differ, which several tests rely on. The maps exist only after index() or after
 * loading a fixture, and lookups without them raise.
 */
#include "b2d/support/fixture.hpp"
#include "utils/host/b2d/world.hpp"
#include "utils/pure/error.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace marbellow::b2d {
namespace {

using ::testing::HasSubstr;

// FAIL returns from this helper only, so the calling test goes on.
void expectError(const std::function<void()>& f, const std::string& message) {
    try {
        f();
        FAIL() << "no error, expected " << message;
    } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

TEST(Ids, SetBodyIdErrorsNameTheAskedId) {
    World world;
    world.index();
    const BodyPtr b = world.newBody("dynamic", 0, 0);
    const BodyPtr c = world.newBody("static", 0, 0);
    world.setBodyID(5, b);
    // The asked id is tested first: body b already owns 5, yet asking for 5 again reports it as
    // taken rather than accepting it.
    expectError([&] { world.setBodyID(5, b); }, "body id already taken: 5");
    expectError([&] { world.setBodyID(5, c); }, "body id already taken: 5");
    expectError([&] { world.setBodyID(6, b); }, "body exists with another id: 6");
    EXPECT_EQ(world.getBody(5), b);
    EXPECT_EQ(world.getBodyID(b), 5);
    // The refused calls registered nothing, neither id 6 nor an id for c.
    EXPECT_FALSE(world.getBody(6));
    EXPECT_FALSE(world.getBodyID(c));

    const JointPtr j = world.newWeldJoint(b, c, 0, 0, false);
    const JointPtr k = world.newWeldJoint(b, c, 1, 0, false);
    world.setJointID(3, j);
    expectError([&] { world.setJointID(3, k); }, "joint id already taken: 3");
    expectError([&] { world.setJointID(4, j); }, "joint exists with another id: 4");
    EXPECT_EQ(world.getJoint(3), j);
    EXPECT_EQ(world.getJointID(j), 3);
}

TEST(Ids, NextIdSkipsTakenWholeNumbers) {
    World world;
    world.index();
    EXPECT_EQ(world.nextID(), 1);
    // The search goes upwards from 1 and 2.5 blocks nothing: with 1, 2 and 4 taken the answer is
    // 3.
    for (Id id : {1.0, 2.0, 4.0, 2.5}) {
        world.setBodyID(id, world.newBody("static", 0, 0));
    }
    EXPECT_EQ(world.nextID(), 3);
}

TEST(Ids, FreeingAnIdKeepsTheBodysOwnEntry) {
    World world;
    world.index();
    const BodyPtr b = world.newBody("static", 0, 0);
    world.setBodyID(3, b);
    // A null body frees the number for lookups and for nextID, but the body still reports 3 as its
    // own id.
    world.setBodyID(3, nullptr);
    EXPECT_FALSE(world.getBody(3));
    EXPECT_EQ(world.nextID(), 1);
    EXPECT_EQ(world.getBodyID(b), 3);
    world.setBodyID(1, world.newBody("static", 0, 0));
    world.setBodyID(2, world.newBody("static", 0, 0));
    // 1 and 2 are taken again and 3 was freed, so 3 is offered although b still reports it.
    EXPECT_EQ(world.nextID(), 3);
}

TEST(Ids, AnUnindexedWorldRaises) {
    World world;
    EXPECT_THROW(world.getBody(1), GameError);
    EXPECT_THROW(world.nextID(), GameError);
    world.index();
    world.setBodyID(1, world.newBody("static", 0, 0));
    world.index(); // keeps the maps
    EXPECT_TRUE(world.getBody(1));
    world.deindex();
    EXPECT_THROW(world.getJoint(1), GameError);
}

TEST(Ids, DestroyedBodiesAndJointsReportThemselves) {
    World world;
    test::loadWorldFixture(world, "joints.ser");
    // The handles are fetched first so that they can be compared with what the maps return after
    // the destruction.
    const BodyPtr body = world.getBody(2);
    const JointPtr revolute = world.getJoint(10);
    const JointPtr gear = world.getJoint(12);
    const JointPtr prismatic = world.getJoint(11);
    const FixturePtr fixture = body->fixtures().at(0);

    // Body 2 takes the revolute, pulley, distance and weld joints with it, and the gear that
    // links the revolute goes before it.
    world.destroyBody(body);
    EXPECT_TRUE(body->isDestroyed());
    EXPECT_TRUE(fixture->isDestroyed());
    for (Id id : {10, 12, 13, 14, 15, 17}) {
        EXPECT_TRUE(world.getJoint(id)->isDestroyed()) << id;
    }
    EXPECT_FALSE(prismatic->isDestroyed());
    EXPECT_FALSE(world.getJoint(16)->isDestroyed());
    EXPECT_EQ(world.getBody(2), body) << "a destroyed body stays registered";
    EXPECT_EQ(world.getJoint(10), revolute);
    EXPECT_THAT([&] { body->raw(); }, ::testing::ThrowsMessage<GameError>(HasSubstr("destroyed")));
    EXPECT_THROW(revolute->getJointPosition(), GameError);
    // Destroying a joint that has already gone raises instead of reaching the engine.
    EXPECT_THROW(world.destroyJoint(gear), GameError);
    EXPECT_EQ(world.bodies().size(), 2u);
    // Of the eight joints 10 to 17, six went with the body; 11 and 16 remain.
    EXPECT_EQ(world.joints().size(), 2u);

    // Stepping makes the engine walk its remaining bodies and joints after the removal.
    world.step(1.0 / 60, 8, 3);
    world.unload();
    EXPECT_TRUE(prismatic->isDestroyed());
    EXPECT_FALSE(world.isIndexed());
    EXPECT_EQ(world.raw().GetBodyCount(), 0) << "the Box2D world went with its bodies";
    EXPECT_TRUE(world.bodies().empty());
}

// Gear 12 links joints 10 and 11. Box2D's gear refers to both of them, so it has to go before
// either does, while the other linked joint stays.
TEST(Ids, DestroyingAJointTakesItsGearsFirst) {
    World world;
    test::loadWorldFixture(world, "joints.ser");
    const JointPtr gear = world.getJoint(12);
    world.destroyJoint(world.getJoint(11));
    EXPECT_TRUE(gear->isDestroyed());
    EXPECT_TRUE(world.getJoint(11)->isDestroyed());
    EXPECT_FALSE(world.getJoint(10)->isDestroyed());
    world.step(1.0 / 60, 8, 3);
}

} // namespace
} // namespace marbellow::b2d
