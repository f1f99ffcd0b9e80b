#include "support/fixture_level.hpp"

#include <algorithm>
#include <cmath>

namespace parts_test {
namespace {

constexpr double kCart = 100;
constexpr double kWheels[] = {101, 102};
constexpr double kWheelRadius = 0.05;
// The fixture's track: a slope from kTop down to kFoot, then flat.
const b2Vec2 kTop(-2.6f, 0.6f);
const b2Vec2 kFoot(-0.4f, 0.0f);

class CartPart : public FixtureLevel {
  protected:
    void SetUp() override {
        load("cart", list({rec({{"type", "material"}, {"bid", 55}, {"sfx", "ball"}})}));
    }

    // The worst of the cart's checks this step, kept over the run: how far a wheel's centre is
    // from one radius above the slope, how far a wheel's joint anchors lie apart, how far the
    // cart is turned from the slope.
    void watch() {
        b2Vec2 along = kFoot - kTop;
        along.Normalize();
        for (const double wheel : kWheels) {
            const b2Vec2 c = body(wheel)->GetPosition();
            if (c.x < kFoot.x - 0.1) {
                offTrack = std::max(offTrack, std::abs(b2Cross(along, c - kTop) - kWheelRadius));
            }
            const b2Joint* joint = body(wheel)->GetJointList()->joint;
            apart = std::max(apart, double((joint->GetAnchorA() - joint->GetAnchorB()).Length()));
        }
        if (body(kWheels[1])->GetPosition().x < kFoot.x - 0.1) {
            turned = std::max(
                turned, double(std::abs(body(kCart)->GetAngle() - std::atan2(along.y, along.x))));
        }
    }
    void roll(int steps) {
        for (int n = 0; n < steps; ++n) {
            step();
            watch();
        }
    }
    // Carries the cart and its wheels by (dx, dy), as level 52 puts its carts back on their run.
    void carry(double dx, double dy) {
        for (const double id : {kCart, kWheels[0], kWheels[1]}) {
            const b2Vec2 p = body(id)->GetPosition();
            lvl->event("teleport", id, p.x + dx, p.y + dy, 0.0);
        }
    }

    void expectOnTrack(const char* when) {
        SCOPED_TRACE(when);
        // Contacts settle within a skin and a slop of the surface.
        EXPECT_LT(offTrack, 0.015) << "both wheels stay on the track";
        EXPECT_LT(turned, 0.02) << "the cart lies along the slope";
        EXPECT_LT(apart, 0.002) << "the wheels stay on their joints";
    }

    double offTrack = 0, apart = 0, turned = 0;
};

TEST_F(CartPart, ItRollsDownTheSlopeOnItsWheelsAndRollsAgainAfterBeingCarriedBack) {
    const double startX = body(kCart)->GetPosition().x;
    roll(60);
    EXPECT_GT(body(kCart)->GetPosition().x - startX, 0.6) << "rolls down in a second";
    EXPECT_GT(std::abs(body(kWheels[0])->GetAngle()), 10) << "on turning wheels";
    for (int n = 0; body(kCart)->GetPosition().x < 0.6; ++n) {
        ASSERT_LT(n, 300) << "reaches the flat";
        roll(1);
    }
    expectOnTrack("rolling down");

    carry(-2.6, 0.6);
    EXPECT_EQ(body(kCart)->GetLinearVelocity().Length(), 0);
    const double carriedX = body(kCart)->GetPosition().x;
    // It drops level onto the slope and settles on it.
    step(20);
    offTrack = apart = turned = 0;
    roll(40);
    EXPECT_GT(body(kCart)->GetPosition().x - carriedX, 0.4) << "rolls down again";
    expectOnTrack("carried back");
}

} // namespace
} // namespace parts_test
