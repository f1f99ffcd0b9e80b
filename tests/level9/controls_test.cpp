// Level 9's nine controls on one screen: a tap on each door's hit mask opens that door alone and
// turns its own wheel, and a drag on each plunger's hit mask pulls that plunger alone.

#include "core/level/checked_ids.hpp"
#include "core/level/level.hpp"
#include "obj/interactive/door.hpp"
#include "support/playthrough.hpp"

#include <box2d/box2d.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level9_test {
namespace {

using namespace marbellow;

struct DoorRow {
    b2d::Id door;
    b2d::Id wheel;
    b2d::Id hitmask;
};

// The level's doors in their definition order, as the world names them.
const DoorRow kDoors[] = {{4, 67, 47},  {17, 71, 46}, {26, 70, 44}, {28, 68, 57},
                          {32, 66, 58}, {33, 65, 48}, {16, 69, 43}};

b2Vec2 positionOf(const LevelHarness& harness, b2d::Id body) {
    return checked::body(harness.level(), body)->raw()->GetPosition();
}

std::vector<const obj::Door*> doors(const Level& lvl) {
    std::vector<const obj::Door*> found;
    for (const obj::ObjectPtr& object : lvl.objects()) {
        if (const auto* door = dynamic_cast<const obj::Door*>(object.get())) {
            found.push_back(door);
        }
    }
    return found;
}

TEST(Level9Controls, EachHitMaskOpensItsOwnDoorAloneAndTurnsItsWheel) {
    LevelHarness harness({640, 360});
    harness.setDrawing(false);
    harness.start("9");
    for (const DoorRow& row : kDoors) {
        SCOPED_TRACE(row.door);
        harness.load("9");
        harness.frames(5);
        // Inside the hit mask beside the leaf, which answers a press of its own.
        const b2Vec2 at = positionOf(harness, row.hitmask) + b2Vec2(0.1f, 0.1f);
        harness.press(at.x, at.y);
        harness.release(at.x, at.y);
        harness.frames(30);
        const auto all = doors(harness.level());
        ASSERT_EQ(all.size(), std::size(kDoors));
        for (std::size_t k = 0; k < all.size(); ++k) {
            SCOPED_TRACE(kDoors[k].door);
            EXPECT_EQ(all[k]->body, checked::body(harness.level(), kDoors[k].door));
            ASSERT_TRUE(all[k]->cbody);
            EXPECT_EQ(all[k]->cbody, checked::body(harness.level(), kDoors[k].wheel));
            const bool tapped = kDoors[k].door == row.door;
            EXPECT_EQ(all[k]->state, tapped ? "open" : "closed");
            const double turned = std::abs(all[k]->cbody->raw()->GetAngle());
            if (tapped) {
                EXPECT_GT(turned, 0.05);
            } else {
                EXPECT_LT(turned, 1e-6);
            }
        }
    }
}

TEST(Level9Controls, EachPlungerHitMaskPullsItsOwnPlungerAlone) {
    struct Row {
        b2d::Id hitmask;
        b2d::Id pulled;
        b2d::Id still;
    };
    LevelHarness harness({640, 360});
    harness.setDrawing(false);
    harness.start("9");
    for (const Row& row : {Row{18, 100, 200}, Row{19, 200, 100}}) {
        SCOPED_TRACE(row.hitmask);
        harness.load("9");
        harness.frames(5);
        const double pulledAt = positionOf(harness, row.pulled).y;
        const double stillAt = positionOf(harness, row.still).y;
        const b2Vec2 at = positionOf(harness, row.hitmask);
        harness.press(at.x, at.y);
        harness.frames(3);
        harness.move(at.x, at.y - 0.15);
        harness.frames(30);
        EXPECT_LT(positionOf(harness, row.pulled).y, pulledAt - 0.1);
        EXPECT_NEAR(positionOf(harness, row.still).y, stillAt, 0.005);
        harness.release(at.x, at.y - 0.15);
    }
}

} // namespace
} // namespace level9_test
