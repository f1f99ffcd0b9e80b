// The ordinary ending from its name: the credits first, with the scene held under them, then the
// pan from the thanks label, the flock, the shot into the comet, the rings, the white-out, and
// the card game under the statistics screen.

#include "core/audio/music.hpp"
#include "core/level/game.hpp"
#include "ending_scene.hpp"
#include "lvl/kit/events.hpp"
#include "obj/visual/comet.hpp"
#include "states/credits.hpp"
#include "states/play.hpp"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace marbellow::ending_test {

namespace {

using Recorded = test::RecordingMusic;

constexpr double kStep = 1.0 / 60;

const b2Body& cannonBall(const Level& lvl) {
    return *lvl.world->getBody(13)->raw();
}

std::string cometStage(const Level& lvl) {
    return kit::object<obj::Comet>(lvl, "comet").stage;
}

// Where the sprite's origin is drawn, in metres with y up.
double drawnY(const Level& lvl, const char* name) {
    const scene::Sprite& sprite = *dynamic_cast<obj::Sprite&>(*lvl.object(Value(name))).sprite;
    return -sprite.transform().apply(0, 0).y;
}

// The scene after its credits have closed, with the level time the outro went on at.
struct AfterCredits : EndingScene {
    AfterCredits() : EndingScene("ending") {
        harness().frames(3);
        closeCredits();
        harness().frame();
        resumed = time();
    }
    double resumed = 0;
};

TEST(Ending, TheCreditsRollFirstOverTheSkyWithTheFirstPartOfThePiece) {
    EndingScene scene("ending");
    EXPECT_EQ(scene.viewX(), 0);
    EXPECT_EQ(scene.viewY(), 4);
    scene.harness().frames(3);
    ASSERT_TRUE(scene.creditsShown());
    const std::vector<Recorded::Call> expected = {
        // the default soundtrack fades out what the last level played
        Recorded::play("solo", std::nullopt, 1, 3),
        Recorded::play("drums", std::nullopt, 1, 3),
        Recorded::play("nature", std::nullopt, 0, 3),
        Recorded::play("ambience", std::nullopt, 0, 3),
        // one step later every channel stops at once and the piece begins
        Recorded::play("solo", std::nullopt, 0, std::nullopt),
        Recorded::play("drums", std::nullopt, 0, std::nullopt),
        Recorded::play("nature", std::nullopt, 0, std::nullopt),
        Recorded::play("ambience", std::nullopt, 0, std::nullopt),
        Recorded::play("solo", "finale1", 1, std::nullopt),
    };
    EXPECT_EQ(scene.played(), expected);
    const double pushed = scene.time();
    EXPECT_NEAR(pushed, 2 * kStep, 1e-9);
    // A minute in, the roll is where a 167 s roll that starts at 5 s stands.
    const auto& credits = dynamic_cast<const Credits&>(*scene.harness().app.state.top());
    scene.harness().setDrawing(false);
    while (credits.shown() < 60) {
        scene.harness().frame();
    }
    scene.harness().setDrawing(true);
    EXPECT_NEAR(credits.rolled() / credits.distance(), (credits.shown() - 5) / 162, 1e-3);
    EXPECT_EQ(scene.time(), pushed) << "the scene ran under the credits";
    EXPECT_EQ(scene.alpha("thanks"), 0);

    scene.closeCredits();
    EXPECT_FALSE(scene.creditsShown());
    EXPECT_EQ(scene.played(), std::vector<Recorded::Call>{});
    scene.harness().frame();
    EXPECT_NEAR(scene.time(), pushed + kStep, 1e-9);
    EXPECT_EQ(scene.alpha("thanks"), 1);
    EXPECT_EQ(scene.played(),
              std::vector<Recorded::Call>{Recorded::play("solo", "finale2", 1, std::nullopt)});
}

TEST(Ending, ASceneStepThatPushesTheCreditsIsTheLastUntilTheyClose) {
    EndingScene scene("ending");
    scene.harness().frame();
    // A long first frame, as after a slow load: several steps are due at once.
    scene.harness().frame(6 * kStep);
    ASSERT_TRUE(scene.creditsShown());
    EXPECT_NEAR(scene.time(), 2 * kStep, 1e-9);
    EXPECT_EQ(scene.alpha("thanks"), 0);
}

TEST(Ending, AWindowResizedUnderTheCreditsFitsTheViewWhenTheSceneGoesOn) {
    EndingScene scene("ending");
    scene.harness().frames(3);
    EXPECT_NEAR(scene.level().view->getScene().h, 3.375, 1e-9);
    LevelHarness& harness = scene.harness();
    harness.app.w = 800;
    harness.app.h = 600;
    const Value size[] = {Value(800), Value(600)};
    harness.app.state.call("resize", size);
    scene.closeCredits();
    harness.frame();
    const scene::View::SceneRect fitted = scene.level().view->getScene();
    EXPECT_NEAR(fitted.w, 16.0 / 3, 1e-9);
    EXPECT_NEAR(fitted.h, 4, 1e-9);
    EXPECT_EQ(scene.level().view->getBounds().w, 800);
}

TEST(Ending, PauseAndRestartDoNothingAndPreviousNeedsLevelFiftyFourCompleted) {
    AfterCredits scene;
    const Level* playing = &scene.level();
    scene.harness().key("p");
    scene.harness().key("r");
    scene.harness().frame();
    EXPECT_EQ(&scene.level(), playing);
    EXPECT_FALSE(scene.harness().play().paused());
    EXPECT_NEAR(scene.time(), scene.resumed + kStep, 1e-9);
    scene.harness().key("left");
    EXPECT_EQ(scene.harness().title(), "ending");
    scene.harness().record().get("level_completed").asTable().set(54.0, true);
    scene.harness().key("left");
    EXPECT_EQ(scene.harness().title(), "54");
}

TEST(Ending, AMissingMusicPieceLeavesTheChannelSilentAndTheOutroGoesOn) {
    EndingScene::Options options;
    options.recordMusic = false;
    options.musicExtension = "missing";
    EndingScene scene("ending", options);
    scene.harness().frames(3);
    ASSERT_TRUE(scene.creditsShown());
    scene.closeCredits();
    scene.harness().frames(2);
    EXPECT_EQ(scene.alpha("thanks"), 1);
    EXPECT_LT(scene.viewY(), 4);
    EXPECT_EQ(scene.harness().runtime.music->music("solo"), nullptr);
    for (const std::string& line : scene.harness().console()) {
        EXPECT_EQ(line.find("coroutine: outro"), std::string::npos) << line;
    }
}

TEST(Ending, TheTimelineFromTheThanksLabelToTheCardGame) {
    AfterCredits scene;
    const double t0 = scene.resumed;
    LevelHarness& harness = scene.harness();
    Level& lvl = scene.level();
    harness.setDrawing(false);

    // 0 to 40 s: the view sinks from the thanks label to the landscape at 0.1 m/s.
    scene.runTo(t0 + 20);
    EXPECT_EQ(scene.viewX(), 0);
    EXPECT_NEAR(scene.viewY(), 2, 0.02);
    scene.runTo(t0 + 40.1);
    EXPECT_NEAR(scene.viewY(), 0, 1e-9);
    EXPECT_FALSE(cannonBall(lvl).IsEnabled());

    // About 60 s: the shot; the ball flies into the comet, which bursts.
    scene.runTo(t0 + 59.9);
    EXPECT_FALSE(cannonBall(lvl).IsEnabled());
    harness.forget();
    scene.runTo(t0 + 60.1);
    ASSERT_TRUE(cannonBall(lvl).IsEnabled());
    const auto& sounds = harness.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "cannonfire"), sounds.end());
    EXPECT_NEAR(cannonBall(lvl).GetGravityScale(), 0.03, 1e-6);
    EXPECT_EQ(cometStage(lvl), "final");
    while (cometStage(lvl) == "final" && scene.time() < t0 + 65) {
        ASSERT_TRUE(lvl.object(Value("ball"))->getSprite()->getVisible());
        harness.frame();
    }
    ASSERT_EQ(cometStage(lvl), "ending") << "the ball never reached the comet";
    const double burst = scene.time();
    EXPECT_LE(cannonBall(lvl).GetPosition().x, -0.15);
    EXPECT_GT(cannonBall(lvl).GetPosition().x, -0.2);
    EXPECT_NEAR(cannonBall(lvl).GetPosition().y, -0.1, 0.03) << "the ball missed the comet";
    EXPECT_NEAR(burst - (t0 + 60), 1.5, 0.05);
    EXPECT_FALSE(lvl.object(Value("ball"))->getSprite()->getVisible());

    // 3 s of rings fading while they rise, ring1 at 0.6 m/s and ring2 at 0.5 m/s.
    EXPECT_NEAR(scene.alpha("ring1"), 1, 0.01);
    scene.runTo(burst + 1.5);
    const double risen = scene.time() - burst;
    EXPECT_NEAR(scene.alpha("ring1"), 1 - risen / 3, 0.01);
    EXPECT_NEAR(scene.alpha("ring2"), 1 - risen / 3, 0.01);
    EXPECT_NEAR(drawnY(lvl, "ring1"), -0.5 + 0.6 * risen, 0.02);
    EXPECT_NEAR(drawnY(lvl, "ring2"), -0.3 + 0.5 * risen, 0.02);
    EXPECT_EQ(scene.alpha("fade"), 0);

    // 5 s of white-out, the closing word following a^5.
    scene.runTo(burst + 3 + 2.5);
    const double a = scene.alpha("fade");
    EXPECT_NEAR(a, 0.5, 0.02);
    EXPECT_NEAR(scene.alpha("end"), std::pow(a, 5), 1e-6);
    EXPECT_NEAR(scene.alpha("ring1"), 0, 0.01);
    scene.runTo(burst + 3 + 5.1);
    EXPECT_EQ(scene.alpha("fade"), 1);
    EXPECT_EQ(scene.alpha("end"), 1);

    // 15 s of white, then the card game under the statistics, which count this scene's time.
    scene.runTo(burst + 3 + 5 + 14.9);
    EXPECT_EQ(harness.title(), "ending");
    EXPECT_FALSE(scene.statsShown());
    scene.runTo(burst + 3 + 5 + 15.2);
    EXPECT_TRUE(harness.printed("loading level: rain"));
    EXPECT_EQ(harness.title(), "rain");
    EXPECT_TRUE(scene.statsShown());
    const double elapsed = harness.record().get("elapsed").asNumber();
    EXPECT_NEAR(elapsed, burst + 23, 0.1);
}

} // namespace

} // namespace marbellow::ending_test
