/*
 * Checks two kinds of glass: frozen pieces that thaw when tapped and later freeze again in place,
 * and a breakable part that drops out of the scene. Without reset, thawed pieces stay active until
 * the last piece thaws, then wait and refreeze together; with reset, each piece runs its own
 * cycle. The tests follow the state names across counted steps and read the Box2D bodies to
 * confirm that position and collision agree with them.
 */
#include "obj/interactive/breakable.hpp"
#include "obj/interactive/frozen.hpp"
#include "support/harness.hpp"
#include "utils/pure/error.hpp"

namespace obj_test {
namespace {

using marbellow::obj::Breakable;
using marbellow::obj::Frozen;

class GlassTest : public ObjTest {
  protected:
    // Makes three pieces on bodies 2, 3 and 4, sharing one reset setting. The breakable part is
    // added on request, since it starts acting from the first step.
    void loadPieces(bool reset, bool breakable = false) {
        auto piece = [reset](const char* name, double bid) {
            return rec({{"type", "frozen"}, {"name", name}, {"bid", bid}, {"reset", reset}});
        };
        TablePtr objs = list({piece("a", 2), piece("b", 3), piece("c", 4)});
        if (breakable) {
            objs->push(Value(rec({{"type", "breakable"}, {"name", "part"}, {"bid", 7}})));
        }
        load("glass.ser", objs);
    }
    Frozen& piece(const char* name) { return object<Frozen>(name); }
    // Taps at y = 1, the height at which the pieces hang while frozen; a piece that has fallen is
    // no longer there.
    void tap(double x) {
        press(1, x, 1);
        release(1, x, 1);
    }
};

TEST_F(GlassTest, PiecesRefreezeTogetherWhenTheLastOneThaws) {
    loadPieces(false);
    // A frozen piece's body is disabled, which keeps Box2D from moving it, so gravity acts only
    // after the thaw.
    EXPECT_FALSE(bodyById(2)->raw()->IsEnabled());
    tap(-2);
    tap(-1);
    step(60);
    EXPECT_EQ(piece("a").state, "active");
    EXPECT_LT(bodyById(2)->raw()->GetPosition().y, 0.5);
    tap(0);
    step();
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_EQ(piece(name).state, "waiting") << name;
    }
    // The pieces are still waiting 539 steps after the last tap and frozen at 541, which brackets
    // 9 s at 60 steps a second.
    step(9 * 60 - 2);
    EXPECT_EQ(piece("c").state, "waiting");
    step(2);
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_EQ(piece(name).state, "inactive") << name;
        // The time starts again at the refreeze, so just after it only a step or so has been
        // counted.
        EXPECT_LT(piece(name).time, 0.05) << name;
    }
    const b2Body* a = bodyById(2)->raw();
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_NEAR(a->GetPosition().x, -2, 1e-5);
    EXPECT_NEAR(a->GetPosition().y, 1, 1e-5);
}

TEST_F(GlassTest, ResetPieceRefreezesAfterItsOwnThaw) {
    loadPieces(true);
    tap(-2);
    // Piece a goes through its whole cycle in 542 steps although b and c were never tapped.
    step(9 * 60 + 2);
    EXPECT_EQ(piece("a").state, "inactive");
    EXPECT_EQ(piece("b").state, "inactive");
}

TEST_F(GlassTest, AnotherInactiveBodyKeepsPiecesWaitingForever) {
    loadPieces(false);
    // Body 6 belongs to no piece, yet while it is disabled the thawed pieces do not begin their
    // wait. Twenty seconds is more than twice the usual 9.
    bodyById(6)->raw()->SetEnabled(false);
    tap(-2);
    tap(-1);
    tap(0);
    step(20 * 60);
    EXPECT_EQ(piece("a").state, "active");
}

TEST_F(GlassTest, TapOnAThawedPieceDoesNothingAndRespawnRestartsTime) {
    loadPieces(true);
    tap(-2);
    step(30);
    const b2Vec2 p = bodyById(2)->raw()->GetPosition();
    tap(p.x);
    EXPECT_EQ(piece("a").state, "waiting");
    // Respawn refreezes the piece at once, in the middle of its wait, and its time counts again
    // from 0: 30 steps later it reads 0.5 s.
    piece("a").callMethod("respawn", {});
    EXPECT_EQ(piece("a").state, "inactive");
    EXPECT_DOUBLE_EQ(piece("a").time, 0);
    step(30);
    EXPECT_NEAR(piece("a").time, 0.5, 1e-9);
}

TEST_F(GlassTest, BreakableBreaksOnceAndFallsThroughEverything) {
    loadPieces(true, true);
    Breakable& part = object<Breakable>("part");
    EXPECT_EQ(bodyById(7)->joints().size(), 2u);
    // The part breaks under load after some steps, so the loop stops at the change and allows one
    // second at most.
    for (int i = 0; i < 60 && part.state == "idle"; ++i) {
        step();
    }
    EXPECT_EQ(part.state, "destroyed");
    EXPECT_TRUE(bodyById(7)->joints().empty());
    step(120);
    EXPECT_EQ(sounds("smash").size(), 1u);
    // Below the floor and the ball: it collides with nothing.
    EXPECT_LT(bodyById(7)->raw()->GetPosition().y, -3);
    // Body 55 stays up while the part falls past it, so the part's loss of collision has not
    // spread to its neighbours.
    EXPECT_GT(bodyById(55)->raw()->GetPosition().y, -1.6);
}

TEST_F(GlassTest, BreakableWithoutTargetFailsAtItsFirstUpdate) {
    load("glass.ser",
         list({rec({{"type", "breakable"}, {"name", "part"}, {"bid", 7}, {"tid", 99}})}));
    // Loading accepts the unknown target id 99; the error comes from the first step instead.
    EXPECT_THROW(step(), marbellow::GameError);
}

} // namespace
} // namespace obj_test
