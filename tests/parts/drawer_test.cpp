/*
 * Follows an orb held in a slot through an ignored early tap, a tap that drops it, and its return
 * to the slot. The step counts add up from load, so changing one shifts the later checks against
 * the drawer's times.
 */
#include "obj/interactive/drawer.hpp"
#include "support/fixture_level.hpp"

#include <cmath>

namespace parts_test {
namespace {

using marbellow::obj::Drawer;

constexpr double kSlot = 25;
constexpr double kOrb = 11;

class DrawerPart : public FixtureLevel {
  protected:
    void SetUp() override {
        load("drawer", list({rec({{"type", "drawer"},
                                  {"name", "drawer"},
                                  {"bid", kSlot},
                                  {"nid", kOrb},
                                  {"hitmask", 41},
                                  {"activetime", 3},
                                  {"inactivetime", 1}})}));
    }
    // A tap below the bracket, on the hit area alone.
    void tap() {
        // Taken from the slot's present position, without its angle.
        const b2Vec2 p = body(kSlot)->GetPosition() - b2Vec2(0, 0.13f);
        press(p.x, p.y);
        release(p.x, p.y);
    }
    double fromSlot() { return (body(kOrb)->GetPosition() - body(kSlot)->GetPosition()).Length(); }
};

TEST_F(DrawerPart, TheOrbIsHeldFallsClearWhenTappedAndComesBackToBeHeldAgain) {
    Drawer& drawer = object<Drawer>("drawer");
    step(30);
    tap();
    step(30);
    EXPECT_EQ(drawer.state, "attached") << "a tap within the first second is ignored";
    EXPECT_LT(fromSlot(), 1e-3);

    // This brings the count to 30 + 30 + 40 = 100 steps, past the first second, so the next tap
    // counts.
    step(40);
    tap();
    EXPECT_EQ(drawer.state, "detached");
    const float x = body(kSlot)->GetPosition().x;
    step(30);
    EXPECT_LT(body(kOrb)->GetPosition().y, body(kSlot)->GetPosition().y - 0.5);
    EXPECT_NEAR(body(kOrb)->GetPosition().x, x, 1e-3) << "the orb touched the bracket";

    // With the 30 steps above, 210 have passed since the tap, more than the 180 of the active
    // time.
    step(3 * 60);
    EXPECT_EQ(drawer.state, "attached");
    // The state turns to attached before the orb's place is checked, which leaves it two more
    // seconds to settle in the slot.
    step(120);
    EXPECT_LT(fromSlot(), 1e-3);
}

} // namespace
} // namespace parts_test
