/*
 * Turns two draggable bodies by circling a held pointer round their pivots, then checks that they
 * followed it, stay where they were let go and do not sag when left alone. Both are loaded as the
 * same type, but only the wheel has a hit mask and so can be gripped off its own shape. The sweep
 * steps the world once for each pointer move, so the body has time to follow.
 */
#include "obj/interactive/drag.hpp"
#include "support/fixture_level.hpp"

#include <cmath>
#include <numbers>

namespace parts_test {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

class DragWheelPart : public FixtureLevel {
  protected:
    void SetUp() override {
        load("drag_wheel",
             list({rec({{"type", "drag"},
                        {"name", "wheel"},
                        {"bid", 13},
                        {"hitmask", 17},
                        {"acceleration", 10}}),
                   rec({{"type", "drag"}, {"name", "crank"}, {"bid", 2}, {"acceleration", 5}})}));
    }
    // Presses `grip` metres from the pivot at `from` radians and circles the pointer round the
    // pivot by `sweep` radians at 3 degrees a step, then lets go.
    void sweep(double bid, double grip, double from, double sweep) {
        // The body's position serves as the pivot and is read once, before the press, so the whole
        // circle keeps one centre.
        const b2Vec2 pivot = body(bid)->GetPosition();
        const auto at = [&](double a) {
            return b2Vec2(pivot.x + static_cast<float>(grip * std::cos(a)),
                          pivot.y + static_cast<float>(grip * std::sin(a)));
        };
        press(at(from).x, at(from).y);
        // A quarter turn gives 90 / 3 = 30 steps. A sweep under 1.5 degrees rounds to none, and
        // the pointer is then only pressed and released.
        const int steps = static_cast<int>(std::round(std::abs(sweep) / (3 * kDegree)));
        for (int k = 1; k <= steps; ++k) {
            const b2Vec2 p = at(from + sweep * k / steps);
            move(p.x, p.y);
            step();
        }
        const b2Vec2 end = at(from + sweep);
        release(end.x, end.y);
    }
};

TEST_F(DragWheelPart, AQuarterTurnOfThePointerTurnsItThatWayAndLetGoItStaysPut) {
    struct Case {
        const char* name;
        double bid;
        double grip; // where the press lands: on the crank arm, or on the wheel's hit area only
        double from, turn;
    };
    const Case cases[] = {{"wheel, by its hit area", 13, 0.55, -std::numbers::pi / 2, 1},
                          {"wheel, backwards", 13, 0.2, 0, -1},
                          {"bare crank", 2, 0.3, 0, 1},
                          {"bare crank, backwards", 2, 0.3, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b2Body* b = body(c.bid);
        const double start = b->GetAngle();
        // The cases share one world and leave the bodies turned, so the grip angle is counted from
        // the body's present angle to land on the same spot of it.
        sweep(c.bid, c.grip, start + c.from, c.turn * std::numbers::pi / 2);
        step(60);
        const double stopped = b->GetAngle();
        // Multiplying by the turn's sign makes a backwards turn count as positive too, and 80 of
        // the 90 degrees leaves room for the body to lag behind the pointer.
        EXPECT_GT((stopped - start) * c.turn, 80 * kDegree);
        step(180);
        EXPECT_NEAR(b->GetAngle(), stopped, 0.5 * kDegree);
    }
}

TEST_F(DragWheelPart, UntouchedTheCrankHoldsItsArmLevelAgainstItsWeight) {
    step(180);
    EXPECT_NEAR(body(2)->GetAngle(), 0, 0.5 * kDegree);
    EXPECT_NEAR(body(13)->GetAngle(), 0, 0.5 * kDegree);
}

} // namespace
} // namespace parts_test
