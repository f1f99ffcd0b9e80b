#include "obj/interactive/flipper.hpp"
#include "support/fixture_level.hpp"

namespace parts_test {
namespace {

using marbellow::obj::Flipper;

constexpr double kLower = -0.5;
constexpr double kUpper = 0.5;

class FlipperPart : public FixtureLevel {
  protected:
    void SetUp() override {
        load("flipper",
             list({rec({{"type", "flipper"}, {"name", "right"}, {"bid", 6}}),
                   rec({{"type", "flipper"}, {"name", "left"}, {"bid", 12}, {"velocity", 4.25}})}));
        step(30);
    }
    double angle(const char* name) {
        return static_cast<b2RevoluteJoint*>(object<Flipper>(name).joint->raw())->GetJointAngle();
    }
    // A point on the bar halfway along, where a player presses it.
    b2Vec2 onBar(double bid, double length) {
        return body(bid)->GetWorldPoint(b2Vec2(static_cast<float>(length / 2), 0));
    }
    // Steps until the joint angle is within 0.02 rad of `target`, at most `limit` steps.
    int stepsTo(const char* name, double target, int limit) {
        int n = 0;
        while (std::abs(angle(name) - target) > 0.02 && n < limit) {
            step();
            ++n;
        }
        return n;
    }
};

TEST_F(FlipperPart, APressSwingsItToItsOtherLimitAndTheReleaseBringsItBack) {
    struct Case {
        const char* name;
        double bid, length, rest, raised;
    };
    // The right flipper's map motor turns it clockwise to rest, the left one's anticlockwise.
    for (const Case& c :
         {Case{"right", 6, 0.6, kLower, kUpper}, Case{"left", 12, -0.6, kUpper, kLower}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(angle(c.name), c.rest, 0.02) << "rests at the limit its map motor turns to";
        const b2Vec2 at = onBar(c.bid, c.length);
        press(at.x, at.y);
        EXPECT_EQ(object<Flipper>(c.name).state, "pressed");
        // A radian at the motor's 4 rad/s is 15 steps.
        EXPECT_LT(stepsTo(c.name, c.raised, 60), 18) << "swings up at the motor's speed";
        step(30);
        EXPECT_NEAR(angle(c.name), c.raised, 0.02) << "held up while pressed";
        release(at.x, at.y);
        EXPECT_LT(stepsTo(c.name, c.rest, 60), 18) << "falls back at the motor's speed";
    }
}

} // namespace
} // namespace parts_test
