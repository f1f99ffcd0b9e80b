/*
 * Runs one pulse object on a revolute joint through three periods and checks that it rests a
 * quarter turn further after each. The game is updated in steps of 1/60 s, and the readings come
 * straight from the Box2D joint and body.
 */
#include "core/level/game.hpp"
#include "lvl/builder.hpp"
#include "support/fixture_worlds.hpp"
#include "support/game_services.hpp"

#include <box2d/box2d.h>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace marbellow::test {
namespace {

constexpr double pi = std::numbers::pi;

TEST(PulseRotor, TheGamesPulseTurnsItAStepAndItStopsOnTheSnapAngle) {
    std::vector<PlayedSound> sounds;
    Game game(testServices(fixtureWorld, sounds));
    auto level = std::make_shared<LevelDef>();
    level->data = lvl::rec({{"title", "rotor"}, {"map", "pulse_rotor.ser"}});
    // 0.6 s of every 4 s at a quarter turn a second: 0.94 rad a run, held at the nearest 45
    // degrees.
    level->obj = lvl::list({lvl::rec({{"type", "pulse"},
                                      {"name", "rotor"},
                                      {"jid", 7},
                                      {"dutycycle", 0.2},
                                      {"period", 4},
                                      {"speed", pi / 2},
                                      {"acceleration", 1000},
                                      {"snap", pi / 4}})});
    const LevelPtr lvl = game.load(level);
    ASSERT_NE(lvl->world->getJoint(7), nullptr);
    // The joint and body are only borrowed from the level's world, so they are read before the
    // level is unloaded.
    const auto* joint = static_cast<const b2RevoluteJoint*>(lvl->world->getJoint(7)->raw());
    const b2Body* rotor = lvl->world->getBody(31)->raw();
    // The stops are a period of 4 s apart, at 3, 7 and 11 s, each within a pause.
    const struct {
        int steps; // from the start
        double angle;
    } stops[] = {{60 * 3, pi / 2}, {60 * 7, pi}, {60 * 11, 3 * pi / 2}};
    int done = 0;
    for (const auto& stop : stops) {
        // The count carries over between stops, so the second one runs 420 - 180 = 240 steps more.
        for (; done < stop.steps; ++done) {
            game.update(*lvl, 1.0 / 60);
            game.collectGarbage();
        }
        // Box2D doesn't wrap these angles, so 3 * pi / 2 can be compared directly.
        EXPECT_NEAR(joint->GetJointAngle(), stop.angle, 0.01) << "after step " << stop.steps;
        EXPECT_NEAR(rotor->GetAngle(), stop.angle, 0.01) << "after step " << stop.steps;
        EXPECT_NEAR(rotor->GetAngularVelocity(), 0, 1e-3) << "after step " << stop.steps;
    }
    game.unload(lvl);
}

} // namespace
} // namespace marbellow::test
