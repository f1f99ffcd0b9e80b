#include "obj/interactive/graffiti.hpp"
#include "support/fixture_level.hpp"

#include <cmath>

namespace parts_test {
namespace {

using marbellow::obj::Graffiti;

class PenArmPart : public FixtureLevel {
  protected:
    void SetUp() override {
        load("pen_arm", list({rec({{"type", "graffiti"},
                                   {"name", "pen"},
                                   {"bid", 1},
                                   {"pen", 11},
                                   {"ink", 2},
                                   {"force", 100}})}));
    }
    double distanceTo(double x, double y) {
        const b2Vec2 p = body(11)->GetPosition();
        return std::hypot(p.x - x, p.y - y);
    }
};

// The pen follows the pointer into every corner of the widest and the tallest view, the arm
// trailing behind it, and comes to rest there.
TEST_F(PenArmPart, ThePenReachesEveryCornerOfTheView) {
    const std::pair<double, double> corners[] = {{-2.9, 1.6}, {-2.9, -1.6}, {2.9, 1.6}, {2.9, -1.6},
                                                 {-2.6, 1.9}, {-2.6, -1.9}, {2.6, 1.9}, {0, 0}};
    for (const auto& [x, y] : corners) {
        move(x, y);
        step(60);
        EXPECT_LT(distanceTo(x, y), 0.02) << "at " << x << ", " << y;
        EXPECT_LT(body(11)->GetLinearVelocity().Length(), 0.05) << "at " << x << ", " << y;
    }
}

// A stroke of a fifth of the ink runs the gauge a fifth of its way back along the forearm.
TEST_F(PenArmPart, TheGaugeShowsTheShareOfInkUsed) {
    move(-1, 0);
    step(60);
    press(-1, 0);
    for (int i = 1; i <= 60; ++i) {
        move(-1 + 1.2 * i / 60, 0);
        step();
    }
    step(30);
    auto& pen = object<Graffiti>("pen");
    ASSERT_NEAR(pen.length, 1.2, 0.05);
    const double share = pen.length / Graffiti::maxlength;
    EXPECT_NEAR(pen.pjoint->getJointPosition(), share * 1.2, 1e-3);
    EXPECT_NEAR(pen.extended, 1.2, 1e-6);
    release(0.2, 0);
    step(2); // the stroke is erased in the step after the release, the gauge set in the next
    EXPECT_NEAR(pen.pjoint->getJointPosition(), 0, 1e-3) << "a new stroke has all its ink";
}

} // namespace
} // namespace parts_test
