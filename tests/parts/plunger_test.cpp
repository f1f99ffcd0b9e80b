/*
 * Builds a level with a long and a short plunger, works them with one simulated pointer, and
 * checks that their scissor arms stay folded and that a deeper pull throws the ball faster. The
 * pointer acts in two ways: press and release go to the level's objects as calls in scene
 * coordinates, while the drag in between is what the game reads from the pointer service in window
 * pixels. All stepping goes through step, which checks the arms after every update.
 */
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "obj/interactive/plunger.hpp"
#include "support/fixture_worlds.hpp"
#include "support/game_services.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marbellow {
namespace {

using lvl::list;
using lvl::rec;

// What the checks need to know of one plunger: its head's body, the column its arms stand on and
// its full stroke. The stroke is stored positive, while the joint reports a pull as negative.
struct Placed {
    const char* name;
    double head;
    double x;
    double travel;
    std::vector<std::pair<double, double>> stages; // arm pairs from the base up
};

const Placed longPlunger{"long", 100, -1.0, 0.3, {{124, 125}, {118, 119}, {121, 122}, {116, 117}}};
const Placed shortPlunger{"short", 200, 1.0, 0.2, {{224, 225}, {218, 219}, {216, 217}}};
constexpr double ball = 55;

// A level over the fixture world with a plunger object on each head, worked by one pointer.
class PlungerAssembly : public ::testing::Test {
  protected:
    void SetUp() override {
        GameServices services = test::testServices(test::fixtureWorld, played, nullptr, 600, 400);
        // Reads the current window each time it is called, so pointAt moves the pointer without
        // telling the game. An empty value means no pointer is held.
        services.pointer = [this](const Value&) { return window; };
        game = std::make_unique<Game>(std::move(services));
        auto def = std::make_shared<LevelDef>();
        def->data = rec({{"title", "test"}, {"map", "plunger.ser"}});
        def->obj =
            list({rec({{"type", "plunger"}, {"name", "long"}, {"bid", longPlunger.head}}),
                  rec({{"type", "plunger"}, {"name", "short"}, {"bid", shortPlunger.head}})});
        level = game->load(def);
        ASSERT_NE(level, nullptr);
        game->lvl = level;
    }
    void TearDown() override {
        // The level is still null when SetUp's assertion failed, and then there is nothing to
        // unload.
        if (level) {
            game->unload(level);
            level.reset();
        }
        game->collectGarbage();
    }

    b2Body* body(double id) const { return level->world->getBody(id)->raw(); }
    obj::Plunger& plunger(const Placed& p) {
        // The cast to a reference throws if the object is of another type.
        return dynamic_cast<obj::Plunger&>(*level->object(Value(p.name)));
    }

    void pointAt(double x, double y) {
        const auto at = level->view->sceneToScreen(x, y);
        window = std::pair{at.x, at.y};
    }
    void pointer(obj::Call call, double x, double y) {
        pointAt(x, y);
        // Press and release must carry the same id to belong to one pointer. The arguments hold
        // only its address, so it has to outlive the call below.
        const Value id(1.0);
        obj::CallArgs args;
        args.id = &id;
        args.x = x;
        args.y = y;
        level->callObjects(call, args);
    }
    // Grabs the head and drags the pointer `depth` metres below it, checking the arms each step.
    void pull(const Placed& p, double depth) {
        const b2Vec2 at = body(p.head)->GetPosition();
        pointer(obj::Call::press, at.x, at.y);
        for (int i = 1; i <= 60; ++i) {
            // The pointer reaches its full depth at step 30 and stays there for 30 more, so the
            // head can catch up. With a depth of 1.0, step 15 points 0.5 below the start.
            pointAt(at.x, at.y - depth * std::min(1.0, i / 30.0));
            step(p, 1);
        }
    }
    void release(const Placed& p) {
        const b2Vec2 at = body(p.head)->GetPosition();
        pointer(obj::Call::release, at.x, at.y);
        window.reset();
    }
    void step(const Placed& p, int n) {
        for (int i = 0; i < n; ++i) {
            game->update(*level, 1.0 / 60);
            expectFolded(p);
        }
    }

    // Each stage's arms mirror each other and lean the same way as at rest, the crossings stand
    // in one column by the axis and the stages stack from the base up: the scissors fold like an
    // accordion.
    void expectFolded(const Placed& p) {
        // Lower than any stage, so the first one passes the height check.
        double below = -1e9;
        const double column = body(p.stages.front().first)->GetPosition().x;
        for (const auto& [a, b] : p.stages) {
            const b2Body* left = body(a);
            const b2Body* right = body(b);
            // Brings the angle into -pi to pi, so whole turns gathered by the body don't count.
            const double lean = std::remainder(left->GetAngle(), 2 * std::numbers::pi);
            // Mirrored arms have angles that add up to pi: a left arm at 0.5 needs a right one at
            // about 2.64, which gives 0 here.
            const double mirror = std::remainder(
                right->GetAngle() + left->GetAngle() - std::numbers::pi, 2 * std::numbers::pi);
            // A failed assertion leaves only this call; the stepping goes on and may report again.
            ASSERT_NEAR(left->GetPosition().x, column, 0.05) << p.name << " arm " << a;
            ASSERT_NEAR(column, p.x, 0.05) << p.name;
            ASSERT_NEAR(mirror, 0, 0.3) << p.name << " arms " << a << ", " << b;
            ASSERT_GT(lean, 0) << p.name << " arm " << a << " folded flat or crossed over";
            ASSERT_LT(lean, std::numbers::pi / 2) << p.name << " arm " << a;
            ASSERT_GT(left->GetPosition().y, below) << p.name << " stage of arm " << a;
            below = left->GetPosition().y;
        }
    }

    std::vector<test::PlayedSound> played;
    // Declared before the game, so it is destroyed after the game whose pointer service reads it.
    std::optional<std::pair<double, double>> window;
    std::unique_ptr<Game> game;
    LevelPtr level;
};

TEST_F(PlungerAssembly, TheArmsStayFoldedThroughAPullAndALaunch) {
    for (const Placed* p : {&longPlunger, &shortPlunger}) {
        SCOPED_TRACE(p->name);
        step(*p, 30);
        // A depth of 1.0 lies well past both strokes, 0.3 and 0.2, so the joint's limit ends the
        // pull.
        pull(*p, 1.0);
        EXPECT_NEAR(plunger(*p).joint->getJointPosition(), -p->travel, 0.02) << "fully pulled";
        release(*p);
        step(*p, 180);
        EXPECT_NEAR(plunger(*p).joint->getJointPosition(), 0, 0.01) << "back at rest";
    }
}

TEST_F(PlungerAssembly, TheBallIsLaunchedFasterTheFurtherTheHeadIsPulled) {
    std::vector<double> speeds;
    for (const double depth : {0.0, 0.1, 0.2, 1.0}) {
        SCOPED_TRACE(depth);
        // The ball back at rest on the head at rest.
        step(longPlunger, 120);
        const b2Vec2 head = body(longPlunger.head)->GetPosition();
        // Moving the body leaves its velocities as they were, so both are cleared below; otherwise
        // the last launch would add to this one.
        body(ball)->SetTransform(b2Vec2(head.x, head.y + 0.04f + 0.1f), 0);
        body(ball)->SetLinearVelocity(b2Vec2(0, 0));
        body(ball)->SetAngularVelocity(0);
        step(longPlunger, 30);
        pull(longPlunger, depth);
        release(longPlunger);
        // Starting from 0, a ball that only falls counts as not launched.
        double fastest = 0;
        for (int i = 0; i < 30; ++i) {
            step(longPlunger, 1);
            // Keeps the peak upward speed in the half second after the release, since gravity
            // slows the ball as soon as it leaves the head.
            fastest = std::max(fastest, static_cast<double>(body(ball)->GetLinearVelocity().y));
        }
        speeds.push_back(fastest);
        step(longPlunger, 240);
    }
    EXPECT_LT(speeds[0], 0.6) << "no pull, no launch";
    for (std::size_t i = 1; i < speeds.size(); ++i) {
        EXPECT_GT(speeds[i], speeds[i - 1] + 0.5) << "pull " << i;
    }
    EXPECT_GT(speeds.back(), 6) << "a full pull throws the ball well clear";
}

} // namespace
} // namespace marbellow
