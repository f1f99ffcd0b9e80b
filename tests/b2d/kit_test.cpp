/*
 * Exercises the calls the game uses to build and steer a physics world: makers with their
 * defaults, queries, joint control and gravity towards a point. Most tests build a tiny world by
 * hand and compare it with values worked out on paper, and others step it until it has settled and
 * allow a small tolerance. Raw Box2D objects are used to set up states and to read back results.
 */
#include "b2d/support/fixture.hpp"
#include "utils/host/b2d/world.hpp"
#include "utils/pure/error.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace marbellow::b2d {
namespace {

constexpr double kStep = 1.0 / 60;

// The number of steps is cut to a whole number, so rounding in the division can cost one step; the
// callers' tolerances allow for it.
void run(World& world, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
        world.step(kStep, 8, 3);
    }
}

TEST(Kit, MakersTakeTheGamesArgumentsAndDefaults) {
    World world;
    const BodyPtr a = world.newBody("static", 0, 0);
    const BodyPtr b = world.newBody("dynamic", 3, 4);
    // Without a given length the rope takes the distance between its anchors: (0, 0) to (3, 4) is
    // 5. The engine object is a distance joint with a maximum length.
    const JointPtr rope = world.newRopeJoint(a, b, 0, 0, 3, 4, std::nullopt, false);
    EXPECT_FLOAT_EQ(static_cast<b2DistanceJoint*>(rope->raw())->GetMaxLength(), 5);
    const FixturePtr circle = b->newCircle(0.5);
    EXPECT_FLOAT_EQ(circle->getLocalPosition().x, 0);
    EXPECT_FLOAT_EQ(circle->getLocalPosition().y, 0);
    EXPECT_FLOAT_EQ(circle->raw()->GetDensity(), 1);
    EXPECT_FLOAT_EQ(circle->raw()->GetFriction(), 0.2f);
    // Density 1 times the area, pi * 0.5^2, or about 0.785.
    EXPECT_NEAR(b->raw()->GetMass(), M_PI * 0.25, 1e-5);
    EXPECT_THROW(world.newBody("floating", 0, 0), GameError);
    // Refused in turn: three points on one line, a polygon of two points, a chain of one point, a
    // pulley with ratio 0, a joint from a body to itself, and a gear over rope joints.
    EXPECT_THROW(b->newPolygon({0, 0, 1, 0, 2, 0}), GameError);
    EXPECT_THROW(b->newPolygon({0, 0, 1, 0}), GameError);
    EXPECT_THROW(b->newChain({0, 0}, false), GameError);
    EXPECT_THROW(world.newPulleyJoint(a, b, 0, 5, 3, 5, 0, 0, 3, 4, 0, false), GameError);
    EXPECT_THROW(world.newRevoluteJoint(b, b, 0, 0, false), GameError);
    EXPECT_THROW(world.newGearJoint(a, b, rope, rope, 1, false), GameError);
}

TEST(Kit, BoundingBoxComesFromTheShapes) {
    World world;
    const BodyPtr b = world.newBody("dynamic", 0, 0);
    // Without fixtures there is no box, rather than one of size zero.
    EXPECT_FALSE(b->getBoundingBox());
    b->newCircle(1);
    b->newCircle(1, 3, 0);
    // The circles cover x from -1 to 1 and from 2 to 4, so the union runs from -1 to 4. The top is
    // the smaller y.
    const auto box = b->getBoundingBox();
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->left, -1, 1e-6);
    EXPECT_NEAR(box->top, -1, 1e-6);
    EXPECT_NEAR(box->right, 4, 1e-6);
    EXPECT_NEAR(box->bottom, 1, 1e-6);
}

TEST(Kit, QueriesOverFixturesAndJoints) {
    World world;
    const BodyPtr a = world.newBody("static", 0, 0);
    const BodyPtr b = world.newBody("dynamic", 1, 0);
    b->newCircle(0.5)->setSensor(true);
    // The point is about 0.22 from the centre, inside the radius of 0.5; (2, 0) is 1 away.
    EXPECT_TRUE(b->testPoint(1.2, 0.1)) << "sensors count";
    EXPECT_FALSE(b->testPoint(2, 0));
    EXPECT_FALSE(b->findJoint("weld"));
    world.newRevoluteJoint(a, b, 1, 0, false);
    const JointPtr weld = world.newWeldJoint(a, b, 1, 0, false);
    EXPECT_EQ(b->findJoint("weld"), weld);
    EXPECT_EQ(b->findJoint("revolute")->typeName(), "revolute");
    EXPECT_FALSE(b->findJoint("prismatic"));
}

TEST(Kit, SetJointTranslationMovesBodyBAlongTheAxis) {
    World world;
    const BodyPtr a = world.newBody("static", 0, 0);
    const BodyPtr b = world.newBody("dynamic", 0, 0);
    b->newCircle(0.1);
    const JointPtr j = world.newPrismaticJoint(a, b, 0, 0, 1, 0, false);
    // Placing the body directly gives the joint a translation of 0.3 without a step.
    b->raw()->SetTransform(b2Vec2(0.3f, 0), 0);
    EXPECT_NEAR(j->getJointPosition(), 0.3, 1e-6);
    // Sets the translation rather than adding to it: b goes back by 0.2 along the axis, and a
    // stays where it is.
    j->setJointTranslation(0.1);
    EXPECT_NEAR(b->raw()->GetPosition().x, 0.1, 1e-6);
    EXPECT_NEAR(j->getJointPosition(), 0.1, 1e-6);
    EXPECT_NEAR(a->raw()->GetPosition().x, 0, 1e-9);
    EXPECT_FALSE(j->isLimitEnabled());
    j->enableMotor(true);
    EXPECT_TRUE(static_cast<b2PrismaticJoint*>(j->raw())->IsMotorEnabled());
}

// A Box2D chain collides from one side only, so an open chain is backed by a hidden twin for the
// other side. The sign flips gravity and the starting point together, which tests both sides with
// the same checks.
TEST(Kit, BallRestsOnAnOpenChainFromAboveAndBelow) {
    for (double side : {1.0, -1.0}) {
        World world;
        test::loadWorldFixture(world, "chains.ser");
        world.setGravity(0, -10 * side);
        const BodyPtr ball = world.newBody("dynamic", 1, side);
        ball->newCircle(0.25);
        run(world, 2);
        // At rest the centre is one radius from the chain, at 0.25 or -0.25.
        EXPECT_NEAR(ball->raw()->GetPosition().y, 0.25 * side, 0.02) << side;
        EXPECT_EQ(world.getBody(1)->fixtures().size(), 1u) << "the twin stays hidden";
        EXPECT_TRUE(ball->isTouching(*world.getBody(1)));
        EXPECT_TRUE(ball->isTouching(*world.getBody(1)->fixtures().at(0)));
    }
}

TEST(Kit, BallStaysInsideAClosedChain) {
    World world;
    test::loadWorldFixture(world, "chains.ser");
    const BodyPtr ball = world.newBody("dynamic", 20, 0);
    ball->newCircle(0.25);
    // The speed is about 34.5 m/s, or 0.57 m a step. That is more than the ball's diameter of 0.5,
    // so checking overlaps only at the end of a step could miss the wall.
    ball->raw()->SetLinearVelocity(b2Vec2(30, 17));
    ball->raw()->SetBullet(true);
    for (int i = 0; i < 300; ++i) {
        world.step(kStep, 8, 3);
        const b2Vec2 p = ball->raw()->GetPosition();
        ASSERT_LT(std::fabs(p.x - 20), 2) << "step " << i;
        ASSERT_LT(std::fabs(p.y), 2) << "step " << i;
    }
}

TEST(Kit, RopeHoldsOnlyTheMaximumLength) {
    World world;
    world.setGravity(0, -10);
    const BodyPtr anchor = world.newBody("static", 0, 0);
    const BodyPtr weight = world.newBody("dynamic", 0, -1);
    weight->newCircle(0.1);
    world.newRopeJoint(anchor, weight, 0, 0, 0, -1, 2.0, false);
    // The weight starts 1 below the anchor with 2 of rope, so it falls freely for 1 before the
    // rope holds it.
    run(world, 2);
    EXPECT_NEAR(weight->raw()->GetPosition().y, -2, 0.02) << "falls until the rope is taut";
    // Thrown upwards, the weight comes closer than the rope's length.
    weight->raw()->SetLinearVelocity(b2Vec2(0, 6));
    world.step(kStep, 8, 3);
    world.step(kStep, 8, 3);
    run(world, 0.2);
    // About 14 steps at 6 m/s against gravity raise it by roughly 1.1, well clear of -1.7; a rigid
    // joint would have kept it at -2.
    EXPECT_GT(weight->raw()->GetPosition().y, -1.7);
}

TEST(Kit, MouseJointReachesItsTarget) {
    World world;
    world.setGravity(0, -10);
    const BodyPtr ball = world.newBody("dynamic", 0, 0);
    ball->newCircle(0.25);
    // The force limit grows with the mass: it is 100 times the ball's weight under this gravity,
    // so the ball can be held up at the target.
    const JointPtr mouse = world.newMouseJoint(ball, 0, 0, 1000 * ball->raw()->GetMass());
    mouse->setTarget(2, 1);
    run(world, 3);
    EXPECT_NEAR(ball->raw()->GetPosition().x, 2, 0.05);
    EXPECT_NEAR(ball->raw()->GetPosition().y, 1, 0.05);
    EXPECT_EQ(world.bodies().size(), 1u) << "the ground body stays hidden";
}

TEST(Kit, ApplyGravityPullsTowardsThePoint) {
    World world;
    auto ball = [&world](double x) {
        const BodyPtr b = world.newBody("dynamic", x, 0);
        b->newCircle(0.5);
        return b;
    };
    const BodyPtr pulled = ball(0);
    const BodyPtr capped = ball(10);
    const BodyPtr centred = ball(20);
    pulled->applyGravity(2, 0, 4, 1000);                               // g / d^2 = 1 m/s^2
    // Uncapped, this would be 1e9 / 100^2 = 1e5 m/s^2. The last argument limits the force, so half
    // the mass gives 0.5 m/s^2.
    capped->applyGravity(110, 0, 1e9, 0.5 * capped->raw()->GetMass()); // at most 0.5 m/s^2
    centred->applyGravity(20, 0, 4, 1000);                             // d = 0: nothing
    // One step of a whole second makes the velocity gained equal to the acceleration.
    world.step(1, 8, 3);
    EXPECT_NEAR(pulled->raw()->GetLinearVelocity().x, 1, 1e-4);
    EXPECT_NEAR(capped->raw()->GetLinearVelocity().x, 0.5, 1e-4);
    EXPECT_EQ(centred->raw()->GetLinearVelocity().x, 0);
}

// The listener runs in the middle of a step, while Box2D is working through its contacts.
// Destroying a body there must raise and leave the body alive.
TEST(Kit, NothingChangesTheWorldInsideItsStep) {
    struct Destroyer : b2ContactListener {
        World* world = nullptr;
        BodyPtr victim;
        bool refused = false;
        void BeginContact(b2Contact*) override {
            // Caught here so that the exception does not travel through Box2D's step.
            try {
                world->destroyBody(victim);
            } catch (const GameError&) {
                refused = true;
            }
        }
    };
    World world;
    world.setGravity(0, -10);
    const BodyPtr floor = world.newBody("static", 0, 0);
    floor->newEdge(-5, 0, 5, 0);
    const BodyPtr ball = world.newBody("dynamic", 0, 0.5);
    ball->newCircle(0.25);
    Destroyer listener;
    listener.world = &world;
    listener.victim = ball;
    world.raw().SetContactListener(&listener);
    // The ball has 0.25 to fall, which takes about 0.22 s, so the contact begins well within this
    // second.
    run(world, 1);
    EXPECT_TRUE(listener.refused);
    EXPECT_FALSE(ball->isDestroyed());
    // The listener is destroyed before the world, because it was declared later, so the world must
    // let go of it first.
    world.raw().SetContactListener(nullptr);
}

} // namespace
} // namespace marbellow::b2d
