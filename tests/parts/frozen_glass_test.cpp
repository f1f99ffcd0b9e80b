/*
 * Checks that two frozen pieces hang disabled until tapped, and that a fallen one returns only
 * once the other has been thawed as well. The slab is tapped first and lies on the floor beyond
 * its active time while the wedge is still frozen. Tapping the wedge then sends both into waiting
 * and back to their spawn places together. The pieces depend on each other, so the order of the
 * taps is part of the test.
 */
#include "obj/interactive/frozen.hpp"
#include "support/fixture_level.hpp"

namespace parts_test {
namespace {

using marbellow::obj::Frozen;

constexpr double kActiveTime = 3;

class FrozenGlassPart : public FixtureLevel {
  protected:
    void SetUp() override {
        load("frozen_glass", list({rec({{"type", "frozen"},
                                        {"name", "slab"},
                                        {"bid", 22},
                                        {"hitmask", 16},
                                        {"activetime", kActiveTime}}),
                                   rec({{"type", "frozen"},
                                        {"name", "wedge"},
                                        {"bid", 23},
                                        {"activetime", kActiveTime}})}));
    }
    Frozen& piece(const char* name) { return object<Frozen>(name); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    // Compares the body with the spawn values stored in the piece itself, so it can't tell whether
    // those values are right.
    void expectFrozenAtSpawn(const char* name, double bid) {
        SCOPED_TRACE(name);
        const b2Body* b = body(bid);
        EXPECT_EQ(piece(name).state, "inactive");
        EXPECT_FALSE(b->IsEnabled());
        EXPECT_NEAR(b->GetPosition().x, piece(name).spawnx, 1e-5);
        EXPECT_NEAR(b->GetPosition().y, piece(name).spawny, 1e-5);
        EXPECT_NEAR(b->GetAngle(), piece(name).spawna, 1e-5);
    }
};

TEST_F(FrozenGlassPart, PiecesHangFrozenUntilTappedFallAndReturnTogetherOnceAllAreThawed) {
    step(120);
    expectFrozenAtSpawn("slab", 22);
    expectFrozenAtSpawn("wedge", 23);
    // These compare the stored spawn values with fixed numbers, which the check above takes as
    // given.
    EXPECT_NEAR(piece("slab").spawny, 0.3, 1e-6) << "hangs where the world file puts it";
    EXPECT_NEAR(piece("wedge").spawna, 0.3, 1e-6);

    // Inside the slab's hit mask, beside the slab itself.
    tap(-0.55, 0.42);
    EXPECT_EQ(piece("slab").state, "active");
    EXPECT_TRUE(body(22)->IsEnabled());
    // Four seconds, one more than the active time, so that only the frozen wedge can still be
    // holding the slab back.
    step(static_cast<int>(60 * (kActiveTime + 1)));
    // Polygons rest a skin's width above what they stand on.
    EXPECT_NEAR(body(22)->GetPosition().y, -1.25, 0.02) << "falls and lies on the floor";
    EXPECT_EQ(piece("slab").state, "active") << "the frozen wedge keeps it from waiting";
    expectFrozenAtSpawn("wedge", 23);

    tap(0.8, 0.3);
    // The states change during a step, so one must run after the tap before they are read.
    step();
    EXPECT_EQ(piece("slab").state, "waiting");
    EXPECT_EQ(piece("wedge").state, "waiting") << "no inactive body is left in the world";
    // The waiting lasts three seconds, 180 steps, and one more step lets the return take place.
    step(static_cast<int>(60 * kActiveTime) + 1);
    expectFrozenAtSpawn("slab", 22);
    expectFrozenAtSpawn("wedge", 23);
    // The slab had fallen, so this shows that its old speed is cleared and not kept for the next
    // thaw.
    EXPECT_EQ(body(22)->GetLinearVelocity().Length(), 0) << "put back at rest";
}

} // namespace
} // namespace parts_test
