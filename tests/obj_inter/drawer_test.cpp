/*
 * Checks how a drawer holds, releases and regains a body, using a small level with the drawer on
 * body 1. Loading attaches the body given by nid with a weld; a tap then lets it go, and it
 * returns after the active time. An empty drawer answers a tap by asking the level for a body
 * through the drawerRequest event. The state name, the weld count, the recorded events and the
 * sounds are read together, since each shows a different side of the same change.
 */
#include "obj/interactive/drawer.hpp"
#include "support/harness.hpp"

namespace obj_test {
namespace {

using marbellow::obj::Drawer;

class DrawerTest : public ObjTest {
  protected:
    // The caller's keys go in first and the fixed ones after, so type, name and bid cannot be
    // overridden by a test.
    void loadDrawer(std::initializer_list<std::pair<const char*, Value>> keys) {
        record({"drawerAttach", "drawerDetach", "drawerRequest"});
        TablePtr d = rec(keys);
        d->set("type", "drawer");
        d->set("name", "d");
        d->set("bid", 1);
        load("drawer.ser", list({d}));
    }
    Drawer& drawer() { return object<Drawer>("d"); }
    void tap() {
        press(1, 0.2, 0);
        release(1, 0.2, 0);
    }
    void expectEmptyOnceItsBodyIsDestroyed(bool released);
    // Counts the welds on a body whoever made them, so a test with a foreign weld cannot use it to
    // count the drawer's own.
    std::size_t welds(double id) {
        std::size_t n = 0;
        for (const auto& j : bodyById(id)->joints()) {
            n += j->type() == marbellow::b2d::JointType::Weld;
        }
        return n;
    }
};

TEST_F(DrawerTest, ReleasedBodyComesBackAfterActiveTime) {
    loadDrawer({{"nid", 2}});
    Drawer& d = drawer();
    EXPECT_EQ(d.state, "attached");
    EXPECT_EQ(welds(1), 1u);
    b2Vec2 p = bodyById(2)->raw()->GetPosition();
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_TRUE(events("drawerAttach").empty()); // attached before the events were installed
    tap();
    EXPECT_EQ(d.state, "detached");
    EXPECT_EQ(welds(1), 0u);
    ASSERT_EQ(sounds("hatch").size(), 1u);
    ASSERT_EQ(events("drawerDetach").size(), 1u);
    EXPECT_EQ(events("drawerDetach")[0]->args[1].ref(), bodyById(2));
    // While detached, getAttached gives null, and false through callMethod, yet the attached field
    // still remembers the body that has to come back.
    EXPECT_EQ(d.getAttached(), nullptr);
    EXPECT_EQ(d.callMethod("getAttached", {}), Value(false));
    EXPECT_EQ(d.attached, bodyById(2));
    // The slow drift carries the body away from x = 0, so finding it there again shows that the
    // drawer moved it back.
    bodyById(2)->raw()->SetLinearVelocity(b2Vec2(0.1f, 0));
    step(60);
    tap(); // waiting to bring it back: nothing
    EXPECT_EQ(d.state, "detached");
    EXPECT_TRUE(events("drawerRequest").empty());
    // With the 60 steps above this makes 538, still short of the return. The next two reach 540,
    // which is 9 s at 60 steps a second.
    step(8 * 60 - 2);
    EXPECT_EQ(d.state, "detached");
    step(2);
    EXPECT_EQ(d.state, "attached");
    EXPECT_EQ(sounds("disappear").size(), 1u); // the teleport, in the middle of the scene
    EXPECT_EQ(sounds("drawer").size(), 2u);
    EXPECT_EQ(events("drawerAttach").size(), 1u);
    p = bodyById(2)->raw()->GetPosition();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_EQ(welds(1), 1u);
}

// The first tap comes after 1 s and is refused. The second comes at step 121, just past the 2 s
// (120 steps) of inactive time.
TEST_F(DrawerTest, InactiveTimeRefusesEarlyTaps) {
    loadDrawer({{"nid", 2}, {"inactivetime", 2}});
    step(60);
    tap();
    EXPECT_EQ(drawer().state, "attached");
    step(61);
    tap();
    EXPECT_EQ(drawer().state, "detached");
}

TEST_F(DrawerTest, EmptyDrawerAsksTheLevelForABody) {
    // With an active time of 0 the drawer does not wait for its body: one tap leaves it inactive
    // and empty, ready to ask for another.
    loadDrawer({{"nid", 2}, {"activetime", 0}, {"volume", 0.5}});
    // Replaces the recording handler with one that attaches a body while the request is still
    // being handled, so the drawer must accept an attach from inside its own tap.
    lvl->events["drawerRequest"] = [this](marbellow::Level&, std::span<const Value> args) {
        auto& d = dynamic_cast<Drawer&>(*args[0].ref());
        EXPECT_EQ(d.attach(bodyById(3)), bodyById(3));
        return Value();
    };
    tap();
    EXPECT_EQ(drawer().state, "inactive");
    EXPECT_EQ(drawer().attached, nullptr);
    EXPECT_DOUBLE_EQ(sounds("hatch")[0]->factor, 0.5);
    EXPECT_EQ(drawer().detach(), nullptr); // its weld is already gone
    tap();
    EXPECT_EQ(drawer().state, "attached");
    EXPECT_EQ(drawer().getAttached(), bodyById(3));
    // Attaching to a full drawer changes nothing.
    EXPECT_EQ(drawer().attach(bodyById(2)), nullptr);
    EXPECT_EQ(drawer().attached, bodyById(3));
    EXPECT_EQ(welds(2), 0u);
}

TEST_F(DrawerTest, OnlyItsOwnWeldIsEverDestroyed) {
    loadDrawer({});
    // A weld that someone else made on the drawer's body.
    auto foreign = lvl->world->newWeldJoint(bodyById(1), bodyById(5), 0, 0, false);
    EXPECT_EQ(drawer().attach(bodyById(2)), bodyById(2));
    EXPECT_EQ(drawer().detach(), bodyById(2));
    EXPECT_FALSE(foreign->isDestroyed());
    // The drawer has nothing left to release, so it returns null and must leave the other weld on
    // its body alone.
    EXPECT_EQ(drawer().detach(), nullptr);
    EXPECT_FALSE(foreign->isDestroyed());
}

// Drawer "d" holding body 2, released first when `released`: destroying body 2 empties it.
void DrawerTest::expectEmptyOnceItsBodyIsDestroyed(bool released) {
    loadDrawer({{"nid", 2}});
    if (released) {
        tap();
    }
    lvl->world->destroyBody(bodyById(2));
    EXPECT_EQ(drawer().getAttached(), nullptr);
    EXPECT_EQ(drawer().callMethod("getAttached", {}), Value(false));
    EXPECT_EQ(drawer().state, "inactive");
    EXPECT_EQ(drawer().attached, nullptr);
    EXPECT_EQ(drawer().detach(), nullptr);
    // Ten seconds is longer than the 9 s return time, so a return still pending for the destroyed
    // body would have come due by now. The hatch count stays at the one release, or at none if the
    // body was held.
    step(60 * 10);
    EXPECT_EQ(sounds("hatch").size(), released ? 1u : 0u);
    // The recorder only notes the request and supplies no body, so the test attaches body 3 itself
    // to show that the drawer is usable again.
    tap();
    EXPECT_EQ(events("drawerRequest").size(), 1u);
    EXPECT_EQ(drawer().attach(bodyById(3)), bodyById(3));
    EXPECT_EQ(drawer().getAttached(), bodyById(3));
}

TEST_F(DrawerTest, HeldBodyDestroyedEmptiesTheDrawer) {
    expectEmptyOnceItsBodyIsDestroyed(false);
}

TEST_F(DrawerTest, ReleasedBodyDestroyedBeforeItsReturnEmptiesTheDrawer) {
    expectEmptyOnceItsBodyIsDestroyed(true);
}

} // namespace
} // namespace obj_test
