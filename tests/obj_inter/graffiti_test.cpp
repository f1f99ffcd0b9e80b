/*
 * Draws with the graffiti pen and checks the edges it leaves, the loops it reports and the limit
 * on its length. Pressing the object starts a stroke, each step may add an edge body behind the
 * pen, and a segment crossing an older edge sends the outline in polygonRequest. Each test starts
 * with pointer 1 already down at the origin and moves the pen by hand, so the geometry is exact
 * and does not depend on the mouse joint.
 */
#include "obj/interactive/graffiti.hpp"
#include "support/harness.hpp"

#include <cmath>

namespace obj_test {
namespace {

using marbellow::obj::Graffiti;

class GraffitiTest : public ObjTest {
  protected:
    // The recorder is set before the load and the press follows it, so every test begins in the
    // middle of a stroke from (0, 0).
    void SetUp() override {
        record({"polygonRequest"});
        load(
            "graffiti.ser",
            list({rec({{"type", "graffiti"}, {"name", "g"}, {"bid", 1}, {"pen", 2}, {"ink", 3}})}));
        press(1, 0, 0);
    }
    Graffiti& pen() { return object<Graffiti>("g"); }
    // The pen stands at (x, y) under the pointer for one step (its mouse joint has no force).
    void drawTo(double x, double y) {
        move(1, x, y);
        b2Body* p = bodyById(2)->raw();
        // The body is placed on the pointer and its speed cleared before the step, so that the
        // step does not carry it past the wanted point.
        p->SetTransform(b2Vec2(static_cast<float>(x), static_cast<float>(y)), 0);
        p->SetLinearVelocity(b2Vec2(0, 0));
        step();
    }
    std::shared_ptr<RecordingSource> pencil() { return sounds("pencil")[0]->source; }
};

TEST_F(GraffitiTest, SmallMovesDrawEveryOtherStep) {
    for (int i = 1; i <= 4; ++i) {
        // One move of 0.015 is too short for an edge, but two together are enough: four moves give
        // two edges of 0.03 and a length of 0.06.
        drawTo(0.015 * i, 0);
    }
    ASSERT_EQ(pen().edges.size(), 2u);
    EXPECT_NEAR(pen().length, 0.06, 1e-6);
    EXPECT_EQ(pen().edges[0]->raw()->GetFilterData().categoryBits, 0x0016);
    EXPECT_EQ(pen().edges[0]->raw()->GetFilterData().maskBits, 0x0008);
    // Still: nothing drawn, and the pencil is silent.
    drawTo(0.065, 0);
    EXPECT_EQ(pen().edges.size(), 2u);
    EXPECT_EQ(pencil()->volume(), 0);
}

TEST_F(GraffitiTest, CrossingTheThirdNewestEdgeReportsTheLoop) {
    drawTo(0.5, 0);
    drawTo(0.5, 0.5);
    drawTo(0, 0.5);
    ASSERT_EQ(pen().edges.size(), 3u);
    // The segment from (0, 0.5) to (0.25, -0.25) meets y = 0 at x of about 0.17, on the first
    // edge, which is the third newest.
    drawTo(0.25, -0.25);
    ASSERT_EQ(events("polygonRequest").size(), 1u);
    // Flat x, y pairs running from the newest point back to the oldest: (0, 0.5) twice, then (0.5,
    // 0.5) and (0.5, 0). The crossing point itself is not among them.
    const std::vector<double> expected{0, 0.5, 0, 0.5, 0.5, 0.5, 0.5, 0};
    ASSERT_EQ(pen().poly.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(pen().poly[i], expected[i], 1e-6) << i;
    }
    const auto& items = events("polygonRequest")[0]->args[0].asTable().items();
    EXPECT_EQ(items.size(), expected.size());
    // The closing segment starts the new stroke, uncounted.
    EXPECT_EQ(pen().edges.size(), 1u);
    EXPECT_DOUBLE_EQ(pen().length, 0);
}

TEST_F(GraffitiTest, SharpTurnBackOverTheNewestEdgeClosesNothing) {
    drawTo(0.5, 0);
    drawTo(0.5, 0.5);
    // Runs back along the newest edge and stops at y = 0.1, short of the first edge at y = 0, so
    // no older edge is crossed.
    drawTo(0.5, 0.1);
    EXPECT_TRUE(events("polygonRequest").empty());
    EXPECT_EQ(pen().edges.size(), 3u);
}

TEST_F(GraffitiTest, SixMetresWithoutALoopAreErased) {
    for (int i = 1; i <= 29; ++i) {
        drawTo(0.1 * i, 0);
    }
    step(); // the gauge follows the length at the next step
    // The gauge starts at -1 and rises by the drawn share of the 6 m: 2.9 m puts it at about
    // -0.517.
    EXPECT_NEAR(pen().pjoint->getJointPosition(), -1 + 2.9 / 6, 1e-3);
    // The path goes right, down and then left, so it does not cross itself. It is 2.9 + 1.4 = 4.3
    // m long here, and 17 more moves of 0.1 bring it to 6 m.
    for (int i = 1; i <= 14; ++i) {
        drawTo(2.9, -0.1 * i);
    }
    int steps = 0;
    for (int i = 1; i <= 30 && sounds("error").empty(); ++i) {
        drawTo(2.9 - 0.1 * i, -1.4);
        ++steps;
    }
    ASSERT_EQ(sounds("error").size(), 1u);
    EXPECT_EQ(steps, 18); // 6 m after 17 of them, erased at the next
    EXPECT_TRUE(pen().edges.empty());
    EXPECT_TRUE(events("polygonRequest").empty());
    EXPECT_DOUBLE_EQ(pen().length, 0);
}

TEST_F(GraffitiTest, LettingGoErasesTheStrokeAndThePenFollowsTheMouse) {
    drawTo(0.5, 0);
    drawTo(0.5, 0.5);
    EXPECT_GT(pencil()->volume(), 0);
    release(1, 0.5, 0.5);
    // The mouse is given in screen coordinates, so the scene point (1, 1) is converted first. With
    // the pointer up, the joint's target must follow the mouse.
    const auto m = lvl->view->sceneToScreen(1, 1);
    mouse = std::pair{m.x, m.y};
    step();
    EXPECT_TRUE(pen().edges.empty());
    EXPECT_EQ(pencil()->volume(), 0);
    const b2Vec2 target = static_cast<b2MouseJoint*>(pen().mjoint->raw())->GetTarget();
    EXPECT_NEAR(target.x, 1, 1e-4);
    EXPECT_NEAR(target.y, 1, 1e-4);
}

} // namespace
} // namespace obj_test
