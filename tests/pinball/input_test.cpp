// The player's input: presses work the flipper or plunger under the pointer until the right mouse
// button is first pressed; from then on the buttons work the flippers anywhere, and the plunger
// only when pressed on it while no attempt is under way. Touches never latch.

#include "obj/interactive/flipper.hpp"
#include "obj/interactive/plunger.hpp"
#include "table_fixture.hpp"
#include "utils/host/input/touch.hpp"

namespace pinball_test {
namespace {

// A point on each hit area, away from the others, and one on none.
constexpr double kLeftX = -1.0, kRightX = 0.5, kFlipperY = -1.2;
constexpr double kNowhereX = -0.3, kNowhereY = 0.6;

// Works the table with mouse buttons and reads back the state of the flippers and the plunger.
// Each click and unclick runs one frame, so the level has handled the input before a test looks at
// the result.
class InputTest : public TableTest {
  protected:
    obj::Flipper& flipper(const char* name) const { return kit_object<obj::Flipper>(name); }
    obj::Plunger& plunger() const { return kit_object<obj::Plunger>("plunger"); }
    template <typename T>
    T& kit_object(const char* name) const {
        // Gives null both for a missing object and for one of another type, and the check below
        // then names it.
        auto* found = dynamic_cast<T*>(level().object(Value(name)));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Button 1 left, 2 right.
    void click(double x, double y, int button) {
        harness->press(x, y, button);
        harness->frame();
    }
    void unclick(double x, double y, int button) {
        harness->release(x, y, button);
        harness->frame();
    }
    std::string state(const char* flipper) const { return kit_object<obj::Flipper>(flipper).state; }
};

TEST_F(InputTest, BeforeTheRightButtonALeftClickWorksOnlyWhatIsUnderThePointer) {
    // By now the first ball is out of the reserve.
    harness->runFor(2.5);
    click(kNowhereX, kNowhereY, 1);
    EXPECT_EQ(state("left"), "idle");
    EXPECT_EQ(state("right"), "idle");
    unclick(kNowhereX, kNowhereY, 1);
    click(kRightX, kFlipperY, 1);
    EXPECT_EQ(state("right"), "pressed");
    // A flipper remembers which button holds it, here the left one although it is the right
    // flipper.
    EXPECT_EQ(flipper("right").touch, Value("left"));
    unclick(kRightX, kFlipperY, 1);
    EXPECT_EQ(state("right"), "idle");
    const b2Vec2 head = body(100).GetPosition();
    click(head.x, head.y, 1);
    EXPECT_EQ(plunger().state, "dragging");
    unclick(head.x, head.y, 1);
    // Left clicks alone, even on the plunger, must leave the latch unset.
    EXPECT_TRUE(data("rmb").isNil());
}

TEST_F(InputTest, AfterTheRightButtonEachButtonWorksItsFlipperWherever) {
    harness->runFor(2.5);
    // The first right press does two things at once: it sets the latch and already works the right
    // flipper, though the pointer is on nothing.
    click(kNowhereX, kNowhereY, 2);
    EXPECT_TRUE(isTrue(data("rmb")));
    EXPECT_EQ(state("right"), "pressed");
    EXPECT_EQ(flipper("right").touch, Value("right"));
    // The right button is still down, so both flippers are held at the same time, each by its own
    // button.
    click(kRightX, kFlipperY, 1);
    EXPECT_EQ(state("left"), "pressed") << "the left button on the right flipper's area";
    EXPECT_EQ(flipper("left").touch, Value("left"));
    unclick(kRightX, kFlipperY, 1);
    unclick(kNowhereX, kNowhereY, 2);
    EXPECT_EQ(state("left"), "idle");
    EXPECT_EQ(state("right"), "idle");
    // One press for each flipper; the releases add none.
    EXPECT_EQ(harness->count("flipperPress"), 2);
}

TEST_F(InputTest, AfterTheLatchThePlungerTakesAPressOnItOnlyWhileNoAttemptIsUnderWay) {
    harness->runFor(2.5);
    // Sets the latch away from everything and lets go, so the right flipper is idle again before
    // the plunger is tried.
    click(kNowhereX, kNowhereY, 2);
    unclick(kNowhereX, kNowhereY, 2);
    const b2Vec2 head = body(100).GetPosition();
    click(head.x, head.y, 2);
    EXPECT_EQ(plunger().state, "dragging") << "the right button on the plunger";
    // A press taken by the plunger must not work the button's flipper as well.
    EXPECT_EQ(state("right"), "idle");
    unclick(head.x, head.y, 2);
    EXPECT_EQ(plunger().state, "idle");

    // Set by hand, so the head is still where it was read and only the attempt differs. The press
    // at the same point then goes to the left flipper.
    setData("attempt", true);
    click(head.x, head.y, 1);
    EXPECT_EQ(plunger().state, "idle") << "an attempt is under way";
    EXPECT_EQ(state("left"), "pressed");
    unclick(head.x, head.y, 1);
}

TEST_F(InputTest, AfterTheLatchAnyOtherPointerIsConsumedAndTouchesNeverLatch) {
    harness->runFor(2.5);
    // Touches enter through the input in window pixels, so the scene point is converted first.
    const auto [wx, wy] = harness->toWindow(kRightX, kFlipperY);
    harness->runtime.input->touchPressed(7, wx, wy);
    harness->frame();
    EXPECT_EQ(state("right"), "pressed") << "a touch works the flipper under it";
    harness->runtime.input->touchReleased(7, wx, wy);
    harness->frame();
    EXPECT_EQ(state("right"), "idle");
    EXPECT_TRUE(data("rmb").isNil());

    click(kNowhereX, kNowhereY, 2);
    unclick(kNowhereX, kNowhereY, 2);
    // Sent straight to the level to see the returned value. The same finger on the same point
    // worked the flipper before the latch; now the press is taken and nothing moves.
    EXPECT_EQ(level().event("press", 7, kRightX, kFlipperY), Value(true)) << "consumed";
    EXPECT_EQ(state("right"), "idle");
    EXPECT_EQ(state("left"), "idle");
    // A button that is neither left nor right has no flipper of its own and is taken in the same
    // way.
    EXPECT_EQ(level().event("press", "middle", kRightX, kFlipperY), Value(true));
    EXPECT_EQ(state("right"), "idle");
}

} // namespace
} // namespace pinball_test
