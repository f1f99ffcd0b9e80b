/*
 * Checks two sliders, a plain one and one with "stick" set, first dragged to the end by the
 * pointer, then given a push with no pointer on them. Both tests read the travel from the
 * prismatic joint beneath the object.
 */
#include "obj/interactive/slider.hpp"
#include "support/fixture_level.hpp"

#include <cmath>

namespace parts_test {
namespace {

using marbellow::obj::Slider;

constexpr double kUpper = 0.6;

class SliderPart : public FixtureLevel {
  protected:
    void SetUp() override {
        load("slider",
             list({rec({{"type", "slider"}, {"name", "plain"}, {"bid", 8}}),
                   rec({{"type", "slider"}, {"name", "sticky"}, {"bid", 9}, {"stick", true}})}));
    }
    double travel(const char* name) {
        return static_cast<b2PrismaticJoint*>(object<Slider>(name).joint->raw())
            ->GetJointTranslation();
    }
};

TEST_F(SliderPart, DraggedToItsEndItStopsThereWithOneThump) {
    struct Case {
        const char* name;
        double bid;
    };
    for (const Case& c : {Case{"plain", 8}, Case{"sticky", 9}}) {
        SCOPED_TRACE(c.name);
        // Sounds gather over the whole test, so the first slider's thump would count for the
        // second.
        played.clear();
        const b2Vec2 at = body(c.bid)->GetPosition();
        press(at.x, at.y);
        // The pointer goes 1.0 along, past the 0.6 limit, and keeps pulling at the end, where the
        // thump must not repeat.
        move(at.x + 1.0, at.y);
        step(60);
        EXPECT_NEAR(travel(c.name), kUpper, 0.01);
        EXPECT_EQ(playedCount("plungerstop"), 1u);
        release(at.x + 1.0, at.y);
    }
}

TEST_F(SliderPart, LetGoMovingOnlyTheStickyOneStopsAtOnce) {
    struct Case {
        const char* name;
        double bid;
        bool stops;
    };
    for (const Case& c : {Case{"plain", 8, false}, Case{"sticky", 9, true}}) {
        SCOPED_TRACE(c.name);
        const double from = travel(c.name);
        body(c.bid)->SetLinearVelocity(b2Vec2(1, 0));
        // Unhindered, 1 m/s over 10 steps is about 0.17 m. The sticky one's bound of 0.01 is less
        // than a single step at that speed.
        step(10);
        const double moved = travel(c.name) - from;
        if (c.stops) {
            EXPECT_LT(moved, 0.01);
        } else {
            EXPECT_GT(moved, 0.1);
        }
    }
}

} // namespace
} // namespace parts_test
