/*
 * Checks how presses are shared out among interactive objects: which object takes a pointer, how
 * long it keeps it, and in what order its hooks and the level's events run. A press goes from the
 * newest object to the oldest until one accepts it, and that object stores the pointer id in touch
 * until the same pointer is released or the game pauses. The probe class writes its hooks into the
 * log that the event handlers also use, so one list shows the whole order.
 */
#include "obj/interactive/interactive.hpp"
#include "support/harness.hpp"

namespace obj_test {
namespace {

using marbellow::obj::Interactive;

// An interactive object that writes its hooks into the same log as the level's events.
std::vector<std::string>* g_log = nullptr;

// The hooks write through g_log without a check, so a test must point it at a log before a probe
// is touched.
class Probe : public Interactive {
  public:
    static const marbellow::obj::ClassInfo info;
    const marbellow::obj::ClassInfo& classInfo() const override { return info; }
    void beginTouch(double, double) override { g_log->push_back("hook begin"); }
    void endTouch(double, double) override { g_log->push_back("hook end"); }
};
// The name "probe" is the type used in the level record, and the link to Interactive's info makes
// it the parent class.
const marbellow::obj::ClassInfo Probe::info{
    "probe", &Interactive::info, marbellow::obj::Call::none, {}, {}};

class InteractiveTest : public ObjTest {
  protected:
    // Objects a and b sit on bodies that overlap at (-2, 1), with b listed later and therefore
    // newer. Object c stands apart and has body 6 as an extra touch area.
    void loadPads(Value inputB = true) {
        load("inter.ser",
             list({rec({{"type", "interactive"}, {"name", "a"}, {"bid", 3}}),
                   rec({{"type", "interactive"}, {"name", "b"}, {"bid", 4}, {"input", inputB}}),
                   rec({{"type", "interactive"}, {"name", "c"}, {"bid", 5}, {"hitmask", 6}})}));
    }
};

TEST_F(InteractiveTest, HitMaskAndBodyTakePressesOtherPointsPassOn) {
    loadPads();
    auto& c = object<Interactive>("c");
    EXPECT_TRUE(c.test(2, -1.1));
    EXPECT_TRUE(c.test(2, 1.1));
    // The point between the body, near y = 1, and the hit mask, near y = -1, belongs to neither,
    // so the two areas are tested separately and not as one box.
    EXPECT_FALSE(c.test(2, 0));
    press(1, 2, -1.1);
    EXPECT_EQ(c.touch, Value(1));
    release(1, 2, -1.1);
    EXPECT_TRUE(c.touch.isNil());
    press(2, 0, 0);
    EXPECT_TRUE(object<Interactive>("a").touch.isNil());
    EXPECT_TRUE(object<Interactive>("b").touch.isNil());
    EXPECT_TRUE(c.touch.isNil());
}

TEST_F(InteractiveTest, HitMaskIdWithoutBodyMeansNoExtraArea) {
    load("inter.ser",
         list({rec({{"type", "interactive"}, {"name", "c"}, {"bid", 5}, {"hitmask", 99}})}));
    auto& c = object<Interactive>("c");
    // An id that no body has leaves the mask null without an error, and the object can still be
    // touched on its own body.
    EXPECT_EQ(c.hitmask, nullptr);
    EXPECT_TRUE(c.test(2, 1));
}

TEST_F(InteractiveTest, NewestObjectOnOverlappingBodiesTakesThePress) {
    loadPads();
    press(1, -2, 1);
    EXPECT_EQ(object<Interactive>("b").touch, Value(1));
    EXPECT_TRUE(object<Interactive>("a").touch.isNil());
}

TEST_F(InteractiveTest, InputOffPassesThePressToOlderObjects) {
    loadPads(false);
    press(1, -2, 1);
    EXPECT_TRUE(object<Interactive>("b").touch.isNil());
    // With its input off, b is skipped even though it is newer, and the press reaches a beneath
    // it.
    EXPECT_EQ(object<Interactive>("a").touch, Value(1));
}

TEST_F(InteractiveTest, SecondPointerIsRefusedAndItsReleaseIgnored) {
    loadPads();
    auto& c = object<Interactive>("c");
    press(1, 2, 1);
    // Pointer 2 presses the same spot while pointer 1 holds c. It does not take over, and its
    // release must not free c either.
    press(2, 2, 1);
    EXPECT_EQ(c.touch, Value(1));
    release(2, 2, 1);
    EXPECT_EQ(c.touch, Value(1));
    // Different bodies are held by different pointers at once.
    press(3, -2, 1);
    EXPECT_EQ(object<Interactive>("b").touch, Value(3));
    EXPECT_EQ(c.touch, Value(1));
}

TEST_F(InteractiveTest, HooksAndEventsRunInOrderWithTheTouchPosition) {
    std::vector<std::string> log;
    g_log = &log;
    // The class has to be defined before the load that names its type.
    game->define<Probe>();
    auto logEvent = [&log](const char* name) {
        return [&log, name](marbellow::Level&, std::span<const Value> args) {
            auto& object = dynamic_cast<Interactive&>(*args[0].ref());
            // The position is read inside the event to show that it is still available there,
            // including during endTouch.
            const auto at = object.getTouch();
            std::string line = std::string(name) + " id " + std::to_string(args[1].asNumber());
            if (at) {
                // Tenths are rounded, not cut, because 0.9 * 10 may come out just below 9 after
                // the trip through screen coordinates.
                line += " at " + std::to_string(static_cast<int>(std::lround(at->x * 10))) + "," +
                        std::to_string(static_cast<int>(std::lround(at->y * 10)));
            }
            log.push_back(line);
            return Value();
        };
    };
    load("inter.ser", list({rec({{"type", "probe"}, {"name", "p"}, {"bid", 5}})}));
    lvl->events["beginTouch"] = logEvent("beginTouch");
    lvl->events["endTouch"] = logEvent("endTouch");
    press(7, 2.1, 1);
    move(7, 2.2, 0.9);
    release(7, 2.2, 0.9);
    EXPECT_FALSE(object<Interactive>("p").getTouch());
    // The order is mirrored: the hook runs before the event on a press and after it on a release.
    // The end position is that of the move to (2.2, 0.9), and std::to_string prints the pointer id
    // with six decimals.
    EXPECT_EQ(log, (std::vector<std::string>{"hook begin", "beginTouch id 7.000000 at 21,10",
                                             "endTouch id 7.000000 at 22,9", "hook end"}));
    // The log is a local of this test, so the global pointer is cleared before it goes out of
    // scope.
    g_log = nullptr;
}

TEST_F(InteractiveTest, PausingReleasesAHeldPointer) {
    record({"endTouch"});
    loadPads();
    auto& c = object<Interactive>("c");
    press(1, 2, 1);
    // Pausing ends the touch as a release would, with one endTouch event, so the object is not
    // left held by a pointer whose release goes elsewhere.
    pause();
    EXPECT_TRUE(c.touch.isNil());
    ASSERT_EQ(events("endTouch").size(), 1u);
    // The real release, which the pause menu took, no longer matters; a new press is taken.
    release(1, 2, 1);
    EXPECT_EQ(events("endTouch").size(), 1u);
    press(2, 2, 1);
    EXPECT_EQ(c.touch, Value(2));
}

} // namespace
} // namespace obj_test
