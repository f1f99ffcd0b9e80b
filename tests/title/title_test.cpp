/*
 * Plays the title level in a harness and checks its two plates, the balls they drop, the exits
 * they lead to, and its art and labels. The fixture defines a small level 1 and a recording menu
 * before it starts the title, so both exits end somewhere the tests can look. A tap breaks the
 * joint that holds one ball, the ball falls into a sensor, and the exit follows about a second
 * later; the tests step frame by frame to watch that chain.
 */
#include "core/level/game.hpp"
#include "lvl/builder.hpp"
#include "obj/visual/label.hpp"
#include "obj/visual/sprite.hpp"
#include "states/play.hpp"
#include "support/fixtures.hpp"
#include "support/level_harness.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace marbellow {

namespace {

// Where the player presses the two plates, and the balls rest before a drop.
constexpr double kStartX = 1.6, kResumeX = -1.6, kPlateY = -0.8;

// A menu stand-in that remembers the page it was opened with.
class MenuProbe final : public State {
  public:
    // Keeps a reference to the caller's list, which therefore has to outlive the state. Entering
    // without arguments records an empty string.
    explicit MenuProbe(std::vector<std::string>& pages) {
        on("enter", [&pages](Args args) {
            pages.push_back(args.empty() ? std::string() : args[0].asString());
            return Value();
        });
    }
};

class TitleTest : public ::testing::Test {
  protected:
    void SetUp() override { start(); }

    void start(LevelHarness::Config config = {}) {
        harness = std::make_unique<LevelHarness>(config);
        // Level 1 is its own module; a one-body stand-in keeps the test to what the title asks.
        if (!harness->runtime.levels.has("1")) {
            harness->runtime.levels.define("1", [] {
                auto def = std::make_shared<LevelDef>();
                def->data = lvl::rec({{"title", "1"}, {"map", "title.ser"}});
                def->obj =
                    lvl::list({lvl::rec({{"type", "material"}, {"bid", 66}, {"sfx", "ball"}})});
                return def;
            });
        }
        harness->app.state.define("states.menu",
                                  [this] { return std::make_unique<MenuProbe>(menuPages); });
        harness->start("title");
    }

    Level& level() const { return harness->level(); }
    double time() const { return level().data->get("time").asNumber(); }
    b2Vec2 at(int body) const { return level().world->getBody(body)->raw()->GetPosition(); }
    double alpha(const char* name) const {
        // The cast to a reference throws std::bad_cast if the named object is not a sprite, so a
        // wrong name cannot pass as an alpha value.
        return dynamic_cast<obj::Sprite&>(*level().object(Value(name))).sprite->getAlpha();
    }
    // Press and release each get a frame of their own, so the game sees the button go down before
    // it comes up.
    void tap(double x, double y) {
        harness->press(x, y);
        harness->frame();
        harness->release(x, y);
        harness->frame();
    }
    // Body 11 is the sensor that both balls fall into.
    bool sensorTouched(int ball) const {
        return level().world->getBody(ball)->isTouching(*level().world->getBody(11));
    }

    // Declared before the harness and so destroyed after it, because the menu states inside the
    // harness refer to this list.
    std::vector<std::string> menuPages;
    std::unique_ptr<LevelHarness> harness;
};

TEST_F(TitleTest, BothBallsRestOnTheirArmsUntilAButtonIsPressed) {
    // Body 66 is the Start ball and body 7 the Resume ball.
    const b2Vec2 start = at(66), resume = at(7);
    harness->runFor(3);
    EXPECT_NEAR(at(66).x, start.x, 1e-3);
    EXPECT_NEAR(at(66).y, start.y, 1e-3);
    EXPECT_NEAR(at(7).x, resume.x, 1e-3);
    EXPECT_NEAR(at(7).y, resume.y, 1e-3);
    EXPECT_FALSE(truthy(level().data->get("noreturn")));
}

TEST_F(TitleTest, StartDropsItsBallIntoTheSensorAndLeadsToLevelOne) {
    harness->runFor(0.5);
    tap(kStartX, kPlateY);
    EXPECT_TRUE(isTrue(level().data->get("noreturn")));
    // Joint 20 holds the Start ball and joint 1 the Resume ball, so just the pressed side may
    // break.
    EXPECT_TRUE(level().world->getJoint(20)->isDestroyed());
    EXPECT_FALSE(level().world->getJoint(1)->isDestroyed());
    const auto played = harness->sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "warning"), played.end());
    EXPECT_FALSE(level().object(Value("guy"))->getSprite()->getVisible());
    EXPECT_TRUE(level().object(Value("guyturning"))->getSprite()->getVisible());

    // The ball reaches the sensor within a few seconds; the exit fires one second later.
    const double dropped = time();
    // A negative value means not reached yet; it ends the loop once set, and the 5 s limit ends it
    // if the ball misses.
    double reached = -1;
    while (time() - dropped < 5 && reached < 0) {
        harness->frame();
        if (sensorTouched(66)) {
            reached = time() - dropped;
        }
    }
    ASSERT_GT(reached, 0) << "the Start ball never reached the sensor";
    EXPECT_LT(reached, 3);
    // Checked at the moment of contact, to show that the exit waits instead of firing at once.
    EXPECT_FALSE(harness->printed("loading level: 1"));
    // Enough frames to get past the one-second wait before the exit.
    harness->frames(75);
    EXPECT_TRUE(harness->printed("loading level: 1"));
    EXPECT_EQ(level().data->get("title").asString(), "1");
}

TEST_F(TitleTest, ResumeReloadsTheSceneUnderTheLevelMenu) {
    harness->runFor(0.5);
    tap(kResumeX, kPlateY);
    const double dropped = time();
    bool reached = false;
    while (time() - dropped < 5 && !reached) {
        harness->frame();
        reached = sensorTouched(7);
    }
    ASSERT_TRUE(reached) << "the Resume ball never reached the sensor";
    harness->frames(75);
    // Comparing the whole list also shows that the menu was entered just once.
    ASSERT_EQ(menuPages, std::vector<std::string>{"layouts.levels"});
    EXPECT_FALSE(harness->printed("loading level: 1"));
    // Under the menu: a fresh scene, both balls held and both buttons live again.
    const Level& fresh = *harness->play().level();
    EXPECT_EQ(fresh.data->get("title").asString(), "title");
    EXPECT_FALSE(truthy(fresh.data->get("noreturn")));
    EXPECT_FALSE(fresh.world->getJoint(1)->isDestroyed());
    EXPECT_FALSE(fresh.world->getJoint(20)->isDestroyed());
}

// Uses no fixture, since each case has to put its altered map in place before the title starts.
TEST(TitleMap, ADropOnAMapWithoutItsJointsEndsTheGameNamingSceneAndJoint) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Each case replaces one piece of text in the shipped map. Renumbering joint 20 makes its
    // lookup fail; turning joint 10 into a prismatic joint lets the lookup succeed but gives the
    // wrong type.
    const Case cases[] = {
        {"id = 20, type = \"w\"", "id = 98, type = \"w\"",
         "level title (lvl/ser/title.ser) has no joint 20"},
        {"id = 10, type = \"r\"", "id = 10, type = \"p\", {[0] = \"LA\", x = 1, y = 0}",
         "level title (lvl/ser/title.ser): joint 10 is a prismatic joint, not a revolute joint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        LevelHarness harness;
        harness.addWorld("title.ser", test::shippedMapWith("title.ser", c.from, c.to));
        harness.start("title");
        harness.runFor(0.5);
        try {
            // The error may surface at the press or in the frame after it, so both are inside the
            // try block.
            harness.press(kStartX, kPlateY);
            harness.frame();
            ADD_FAILURE() << "the drop ran on a map without its joints";
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(TitleTest, OnlyTheFirstPressOfEitherButtonCounts) {
    harness->runFor(0.2);
    tap(kResumeX, kPlateY);
    tap(kStartX, kPlateY);
    // Resume was pressed first, so its joint is gone while the later press on Start left joint 20
    // whole.
    EXPECT_TRUE(level().world->getJoint(1)->isDestroyed());
    EXPECT_FALSE(level().world->getJoint(20)->isDestroyed());
    harness->runFor(2.5);
    EXPECT_NEAR(at(66).y, 0.125, 0.02) << "the Start ball left its arm";
    const auto played = harness->sounds();
    // A second accepted press would have played the warning again.
    EXPECT_EQ(std::count(played.begin(), played.end(), "warning"), 1);
}

TEST_F(TitleTest, TitleArtFadesInFromThreeSecondsAndTheRainbowNeedsTheBonus) {
    harness->runFor(2.9);
    EXPECT_EQ(alpha("title"), 0);
    EXPECT_EQ(alpha("version"), 0);
    harness->runFor(5.5, 0.1);
    // The fade starts at 3 s and takes 5 s: at 5.5 s alpha would be 0.5, and at 8.4 s the quotient
    // 1.08 is cut to 1.
    EXPECT_NEAR(alpha("title"), std::min((time() - 3) / 5, 1.0), 1e-9);
    harness->runFor(8.2, 0.1);
    EXPECT_DOUBLE_EQ(alpha("title"), 1);
    EXPECT_DOUBLE_EQ(alpha("version"), 1);
    EXPECT_DOUBLE_EQ(alpha("build"), 1);
    harness->runFor(12, 0.1);
    // Without the bonus the rainbow stays hidden long after its fade would have ended.
    EXPECT_EQ(alpha("rainbow"), 0);

    harness->record().set("bonus_achievement", true);
    harness->play().invoke("reset", {});
    harness->runFor(8.5, 0.1);
    // The rainbow starts at 6 s and rises to half strength over 5 s, so at a level time of 8.5 s
    // it is 2.5 / 5 / 2 = 0.25, and from 11 s on it stays at 0.5.
    EXPECT_NEAR(alpha("rainbow"), (time() - 6) / 5 / 2, 1e-9);
    EXPECT_EQ(alpha("title"), 1);
    harness->runFor(11.5, 0.1);
    EXPECT_DOUBLE_EQ(alpha("rainbow"), 0.5);
}

TEST_F(TitleTest, LabelsShowTheCurrentLanguageAtEveryLoad) {
    const auto text = [this](const char* name) {
        return dynamic_cast<obj::Label&>(*level().object(Value(name))).getText();
    };
    EXPECT_EQ(text("start"), "Start");
    EXPECT_EQ(text("resume"), "Resume");
    EXPECT_EQ(text("build"), "2018.01.06.B");
    // Only the start of the text is fixed; whatever follows the slash is left open.
    EXPECT_EQ(text("version").rfind("1.3.1/", 0), 0u);
    harness->runtime.lang = &harness->runtime.text->select("de");
    // The labels are read again after a reset, because the new language is expected at a load.
    harness->play().invoke("reset", {});
    harness->frame();
    EXPECT_EQ(text("start"), "Spielen");
    EXPECT_EQ(text("resume"), "Weiterspielen");
}

} // namespace

} // namespace marbellow
