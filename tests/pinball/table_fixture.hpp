#pragma once

// The pinball scene on the level harness, and what its tests read back: level data, bodies,
// sprites and the ball in play.

#include "core/level/checked_ids.hpp"
#include "obj/visual/sprite.hpp"
#include "support/level_harness.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>
#include <vector>

namespace pinball_test {

using namespace marbellow;

class TableTest : public ::testing::Test {
  protected:
    void SetUp() override { open(); }

    void open(LevelHarness::Config config = {320, 180}) {
        harness = std::make_unique<LevelHarness>(config);
        harness->setDrawing(false);
        harness->start("pinball");
    }

    Level& level() const { return harness->level(); }
    const Value& data(std::string_view key) const { return level().data->get(key); }
    void setData(std::string_view key, Value value) const { level().data->set(key, value); }
    b2Body& body(double id) const { return *checked::body(level(), id)->raw(); }
    scene::Sprite& sprite(std::string_view name) const {
        auto* found = dynamic_cast<obj::Sprite*>(level().object(Value(name)));
        EXPECT_NE(found, nullptr) << name;
        return *found->sprite;
    }
    // The reserve's ball ids, in order.
    std::vector<double> reserve() const {
        std::vector<double> ids;
        for (const Value& id : data("lives").asTable().items()) {
            ids.push_back(id.asNumber());
        }
        return ids;
    }
    // The ball in play's body; fails the test when none is.
    b2Body& ball() const {
        EXPECT_TRUE(data("ball").isNumber()) << "a ball is in play";
        return body(data("ball").asNumber());
    }
    // Puts the body at the point with the velocity, awake.
    void place(double id, double x, double y, double vx = 0, double vy = 0) const {
        b2Body& b = body(id);
        b.SetTransform({static_cast<float>(x), static_cast<float>(y)}, 0);
        b.SetLinearVelocity({static_cast<float>(vx), static_cast<float>(vy)});
        b.SetAngularVelocity(0);
        b.SetAwake(true);
    }
    // Runs until the released ball lies on the plunger.
    void waitForBallOnPlunger() const {
        for (int i = 0; i < 600 && !(data("ball").isNumber() && ball().GetPosition().y < -1.2 &&
                                     ball().GetLinearVelocity().Length() < 0.05);
             ++i) {
            harness->frame();
        }
    }
    // A full pull of the plunger and its release.
    void launch(double pull = 0.3) const {
        const b2Vec2 head = body(100).GetPosition();
        harness->press(head.x, head.y);
        harness->frames(5);
        harness->move(head.x, head.y - pull);
        harness->frames(40);
        harness->release(head.x, head.y - pull);
    }
    int sounds(std::string_view group) const {
        int n = 0;
        for (const std::string& played : harness->sounds()) {
            n += played == group ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<LevelHarness> harness;
};

} // namespace pinball_test
