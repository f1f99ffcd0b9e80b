// The second ending from its name: the game's name in the sky, the pan to the landscape, the
// flock, the pan down to the pianist, the white-out, and the title scene under the statistics.
// The comet never bursts and the cannon ball stays where the world file has it.

#include "ending_scene.hpp"
#include "lvl/kit/events.hpp"
#include "obj/visual/comet.hpp"

#include <box2d/box2d.h>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace marbellow::ending_test {

namespace {

using Recorded = test::RecordingMusic;

TEST(SecondEnding, TheTimelineFromTheGamesNameToThePianistAndTheTitleScene) {
    EndingScene scene("ending2");
    LevelHarness& harness = scene.harness();
    const Level& lvl = scene.level();
    const b2Body& ball = *lvl.world->getBody(13)->raw();
    const b2Vec2 resting = ball.GetPosition();
    const auto comet = [&lvl] { return kit::object<obj::Comet>(lvl, "comet").stage; };
    harness.setDrawing(false);

    // 0 to 5 s: the name stands at the view centre while the piece fades in.
    scene.runTo(4.9);
    EXPECT_FALSE(scene.creditsShown());
    EXPECT_EQ(scene.viewY(), 4);
    EXPECT_EQ(scene.alpha("marbellow"), 1);
    const std::vector<Recorded::Call> music = scene.played();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.front(), Recorded::play("solo", "finale", 1, 3));

    // 5 to 20 s: down to the landscape; 20 to 25 s: the flock; 25 to 45 s: down to the room.
    scene.runTo(12.5);
    EXPECT_NEAR(scene.viewY(), 2, 0.02);
    scene.runTo(20.1);
    EXPECT_NEAR(scene.viewY(), 0, 1e-9);
    scene.runTo(25);
    EXPECT_NEAR(scene.viewY(), 0, 1e-9);
    scene.runTo(35);
    EXPECT_NEAR(scene.viewY(), -2.5, 0.02);
    scene.runTo(45);
    EXPECT_NEAR(scene.viewY(), -5, 0.02);
    EXPECT_EQ(scene.alpha("fade"), 0);

    // 45 to 50 s: the white-out over the closing word below ground; 50 to 60 s: white.
    scene.runTo(47.5);
    const double a = scene.alpha("fade");
    EXPECT_NEAR(a, 0.5, 0.02);
    EXPECT_NEAR(scene.alpha("end"), std::pow(a, 5), 1e-6);
    EXPECT_EQ(-lvl.object(Value("end"))->getSprite()->getPosition().y, -5);
    scene.runTo(50.1);
    EXPECT_EQ(scene.alpha("end"), 1);
    EXPECT_EQ(comet(), "final");
    EXPECT_FALSE(ball.IsEnabled());
    EXPECT_EQ(ball.GetPosition(), resting);

    scene.runTo(59.9);
    EXPECT_EQ(harness.title(), "ending");
    scene.runTo(60.2);
    EXPECT_TRUE(harness.printed("loading level: title"));
    EXPECT_EQ(harness.title(), "title");
    EXPECT_TRUE(scene.statsShown());
    // Each of the outro's sleeps ends on the first step past it.
    EXPECT_NEAR(harness.record().get("elapsed").asNumber(), 60, 0.1);

    // The title scene waits under the statistics until a press after the first second.
    harness.frames(30);
    EXPECT_EQ(harness.levelTime(), 0);
    harness.press(0, 0);
    harness.release(0, 0);
    EXPECT_TRUE(scene.statsShown());
    harness.frames(40);
    harness.press(0, 0);
    harness.release(0, 0);
    EXPECT_FALSE(scene.statsShown());
    harness.frames(3);
    EXPECT_GT(harness.levelTime(), 0);
}

} // namespace

} // namespace marbellow::ending_test
