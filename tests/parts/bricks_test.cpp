/*
 * Drops a ball onto a field of breakable bricks and checks that the brick it hits breaks and falls
 * out while the others stay in place. Each id in kBricks names both a physics body and the
 * breakable made for it, so body and brick reach the two sides of one brick from the same number.
 */
#include "obj/interactive/breakable.hpp"
#include "support/fixture_level.hpp"

#include <string>
#include <vector>

namespace parts_test {
namespace {

using marbellow::obj::Breakable;

// Level 18's bricks, laid in reading order; the ball falls onto the third of the top row.
const std::vector<double> kBricks = {7,  9,  10, 11, 12, 13, 14, 15, 16, 19, 20, 22,
                                     25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
constexpr double kHit = 10;

class BrickField : public FixtureLevel {
  protected:
    void SetUp() override {
        auto objects = list({});
        for (const double id : kBricks) {
            objects->push(
                rec({{"type", "breakable"}, {"name", std::to_string(int(id))}, {"bid", id}}));
        }
        load("bricks", objects);
        // Filled in the order of kBricks, so start[i] belongs to kBricks[i].
        for (const double id : kBricks) {
            start.push_back(body(id)->GetPosition());
        }
    }
    Breakable& brick(double id) { return object<Breakable>(std::to_string(int(id)).c_str()); }
    std::vector<b2Vec2> start;
};

TEST_F(BrickField, TheBallBreaksTheBrickItHitsWhichFallsOutWhileTheRestStandStill) {
    int steps = 0;
    // The bound of 120 steps makes a ball that misses fail the check below instead of looping
    // forever.
    while (brick(kHit).state == "idle" && steps < 120) {
        step();
        ++steps;
    }
    ASSERT_EQ(brick(kHit).state, "destroyed") << "the ball reaches it";
    EXPECT_EQ(body(kHit)->GetType(), b2_dynamicBody);
    // The ball is taken aside, so that it breaks no other brick.
    lvl->event("teleport", 55.0, 2.0, -1.2, 0.0);
    step(60 * 60);
    EXPECT_LT(body(kHit)->GetPosition().y, -2.5) << "falls through the floor out of the scene";
    EXPECT_EQ(playedCount("smash"), 1u);
    for (std::size_t i = 0; i < kBricks.size(); ++i) {
        if (kBricks[i] == kHit) {
            continue;
        }
        SCOPED_TRACE(kBricks[i]);
        EXPECT_EQ(brick(kBricks[i]).state, "idle");
        EXPECT_EQ(body(kBricks[i])->GetType(), b2_staticBody);
        // Box2D does not move static bodies, so the positions are compared exactly, without a
        // tolerance.
        EXPECT_EQ(body(kBricks[i])->GetPosition(), start[i]);
    }
}

} // namespace
} // namespace parts_test
