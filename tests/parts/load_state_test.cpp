/*
 * Checks that a body loaded inactive and one loaded static both stay put, and that each falls once
 * it is switched on at run time. The ball dropped through the inactive body shows that it doesn't
 * collide either.
 */
#include "support/fixture_level.hpp"

namespace parts_test {
namespace {

constexpr double kHidden = 62;
constexpr double kBasket = 3;
constexpr double kBall = 55;

class LoadState : public FixtureLevel {
  protected:
    void SetUp() override {
        load("load_state", list({rec({{"type", "material"}, {"bid", 55}, {"sfx", "ball"}})}));
    }
};

TEST_F(LoadState, TheInactiveBodyTakesNoPartAndTheStaticBodyMovesOnceMadeDynamic) {
    EXPECT_FALSE(body(kHidden)->IsEnabled());
    EXPECT_EQ(body(kBasket)->GetType(), b2_staticBody);
    step(120);
    // Exact equality is meant here, since a disabled body isn't moved by the solver at all.
    EXPECT_EQ(body(kHidden)->GetPosition(), b2Vec2(0, 0)) << "does not fall";
    const b2Vec2 ball = body(kBall)->GetPosition();
    EXPECT_NEAR(ball.x, 0, 1e-4) << "the ball falls through it undeflected";
    EXPECT_NEAR(ball.y, -1.2, 0.01) << "onto the floor below it";
    EXPECT_EQ(body(kBasket)->GetPosition(), b2Vec2(1.2f, 0.5f));

    body(kBasket)->SetType(b2_dynamicBody);
    // Box2D gives a static body no mass, so the 0.08 expected here shows that changing the type
    // worked it out from the fixture.
    EXPECT_NEAR(body(kBasket)->GetMass(), 2 * 0.4 * 0.1, 1e-6) << "its fixture's mass";
    body(kHidden)->SetEnabled(true);
    step(120);
    EXPECT_NEAR(body(kBasket)->GetPosition().y, -1.25, 0.02) << "falls to the floor";
    EXPECT_LT(body(kHidden)->GetPosition().y, -0.5) << "falls once enabled";
    EXPECT_GT(body(kHidden)->GetPosition().y, -1.25) << "and lands on the ball or the floor";
}

} // namespace
} // namespace parts_test
