// Scoring: a ball on a lit star collects it, a complete group puts its arrows out, every star of
// the table wins the round, a flipper turns the lit pattern of the first group, the drop targets
// give an extra ball, and the magnet hole locks a ball once a round.

#include "lvl/builder.hpp"
#include "obj/visual/label.hpp"
#include "table_fixture.hpp"

#include <cmath>

namespace pinball_test {
namespace {

// Star j of group i, for the groups of the table.
constexpr int kGroupSizes[] = {4, 3, 3, 1, 2};
// The centre of the magnet hole, where a caught ball comes to rest.
constexpr double kHoleX = -0.95, kHoleY = 0.55;

// Tests drive the table through touch, place and the flippers' hit areas, then compare lamps,
// level data, labels and counted events.
class ScoringTest : public TableTest {
  protected:
    // The base class must open the table first. The extra second lets a ball come into play,
    // because touch reads its id from the level data.
    void SetUp() override {
        TableTest::SetUp();
        harness->runFor(1);
    }
    static double star(int i, int j) { return 10000.0 * i + j; }
    // The list holds one table per group, each with references to its sprites. The 1-based i and j
    // become zero-based indexes here, and an object that is not a sprite throws in the cast
    // instead of passing a null on.
    scene::Sprite& glow(std::string_view list, int i, int j) const {
        const Value& g = data(list).asTable().items().at(static_cast<std::size_t>(i - 1));
        return *dynamic_cast<obj::Sprite&>(
                    *g.asTable().items().at(static_cast<std::size_t>(j - 1)).ref())
                    .sprite;
    }
    // Lit means visible and says nothing of alpha, which the chasing wave changes on collected
    // stars too.
    bool lit(int i, int j) const { return glow("stars", i, j).getVisible(); }
    // The ball in play over the star for a step, then away from every star.
    void touch(int i, int j) const {
        const b2Vec2 at = body(star(i, j)).GetPosition();
        const double id = data("ball").asNumber();
        place(id, at.x, at.y);
        harness->frame();
        // Moving off the star lets a later touch count as a fresh contact, which the tests of
        // repeated touches rely on.
        place(id, 0.15, -0.15);
        harness->frame();
    }
    // Points are keyed by group number, and a group with no entry yet counts as 0.
    double points(int i) const {
        const Value& n = data("points").asTable().get(static_cast<double>(i));
        return n.isNumber() ? n.asNumber() : 0;
    }
    std::vector<bool> firstGroup() const {
        std::vector<bool> states;
        for (int j = 1; j <= 4; ++j) {
            states.push_back(lit(1, j));
        }
        return states;
    }
    std::string label(std::string_view name) const {
        return dynamic_cast<obj::Label&>(*level().object(Value(name))).getText();
    }
};

TEST_F(ScoringTest, ALitStarScoresOnceAndACompleteGroupPutsItsArrowsOut) {
    // 4 + 3 + 3 + 1 + 2.
    EXPECT_EQ(data("maxscore"), Value(13));
    touch(2, 1);
    EXPECT_FALSE(lit(2, 1));
    EXPECT_EQ(data("score"), Value(1));
    EXPECT_EQ(points(2), 1);
    EXPECT_EQ(sounds("pinball"), 1);
    touch(2, 1);
    EXPECT_EQ(data("score"), Value(1)) << "collected already";
    EXPECT_EQ(sounds("pinball"), 1) << "and silent";
    EXPECT_TRUE(glow("arrows", 2, 1).getVisible());
    touch(2, 2);
    touch(2, 3);
    EXPECT_EQ(points(2), 3);
    EXPECT_FALSE(glow("arrows", 2, 1).getVisible());
    EXPECT_FALSE(glow("arrows", 2, 2).getVisible());
    EXPECT_TRUE(glow("arrows", 3, 1).getVisible()) << "other groups keep theirs";
    touch(5, 1);
    touch(5, 2);
    EXPECT_EQ(points(5), 2) << "a group without arrows completes too";
    // Three stars of group 2 and two of group 5; the repeated touch added nothing.
    EXPECT_EQ(data("score"), Value(5));
}

TEST_F(ScoringTest, EveryStarWinsTheRoundLightsAllAgainAndLowersThePins) {
    setData("magnet", false);
    // The loop touches this star again, making 14 touches for 13 stars. If the repeat scored, the
    // round would end one star early and the last touch would leave a score of 1, not 0.
    touch(1, 1);
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= kGroupSizes[i - 1]; ++j) {
            touch(i, j);
        }
    }
    ASSERT_EQ(harness->count("win"), 1);
    EXPECT_EQ(data("round"), Value(2));
    EXPECT_EQ(data("score"), Value(0));
    EXPECT_TRUE(data("points").asTable().empty());
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= kGroupSizes[i - 1]; ++j) {
            EXPECT_TRUE(lit(i, j)) << i << ", " << j;
        }
    }
    EXPECT_TRUE(glow("arrows", 2, 1).getVisible());
    EXPECT_EQ(harness->count("extra"), 1) << "the first round's bonus ball";
    EXPECT_EQ(reserve().size(), 3u);
    EXPECT_TRUE(isTrue(data("magnet")));
    EXPECT_FALSE(isTrue(data("safety")));
    EXPECT_FALSE(body(35).IsEnabled()) << "the pins went down";
    EXPECT_FALSE(body(36).IsEnabled());
    EXPECT_FALSE(sprite("safety1").getVisible());
    EXPECT_EQ(harness->count("playVideo"), 1);
    EXPECT_TRUE(data("video").isRef()) << "a clip of the data tree plays";

    // The win switched the magnet back on, so the second round has to turn it off again.
    setData("magnet", false);
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= kGroupSizes[i - 1]; ++j) {
            touch(i, j);
        }
    }
    EXPECT_EQ(data("round"), Value(3));
    EXPECT_EQ(harness->count("extra"), 1) << "only the first win gives a ball";
}

TEST_F(ScoringTest, AFlipperTurnsTheLitStarsOfTheFirstGroupAndKeepsTheCount) {
    // Puts out the first star, which leaves one dark place whose movement shows the turn.
    touch(1, 1);
    touch(3, 1);
    EXPECT_EQ(firstGroup(), (std::vector<bool>{false, true, true, true}));
    // The press lasts one frame so that the table sees it. The left flipper moves each state one
    // place forward and wraps the first to the end, so the dark place goes from 1 to 4; the right
    // flipper does the reverse.
    harness->press(-1.0, -1.2);
    harness->frame();
    harness->release(-1.0, -1.2);
    EXPECT_EQ(firstGroup(), (std::vector<bool>{true, true, true, false})) << "left: to the front";
    harness->frame();
    harness->press(0.5, -1.2);
    harness->frame();
    harness->release(0.5, -1.2);
    EXPECT_EQ(firstGroup(), (std::vector<bool>{false, true, true, true})) << "right: to the back";
    harness->frame();
    harness->press(0.5, -1.2);
    harness->frame();
    harness->release(0.5, -1.2);
    EXPECT_EQ(firstGroup(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(points(1), 1);
    EXPECT_FALSE(lit(3, 1)) << "other groups stay";
    // The dark place is now at 2, so star 1 is lit again though it was collected before. The score
    // is the two earlier stars plus this one.
    touch(1, 1);
    EXPECT_EQ(data("score"), Value(3)) << "a star lit by the turn scores";
}

// At a level time of 3.2 s glow j of a group of n sits (3.2 + (n - j) / n) mod 1 along the wave.
TEST_F(ScoringTest, TheLampsOfAGroupChaseFromTheFirstToTheLastOnceASecondLitOrNot) {
    touch(2, 1);
    ASSERT_FALSE(lit(2, 1));
    // One frame short of 3.2, so that the next frame computes the lamps at 3.2.
    setData("time", 3.2 - 1.0 / 60);
    harness->frame();
    ASSERT_NEAR(data("time").asNumber(), 3.2, 1e-9);
    const auto alphas = [this](std::string_view list, int i, int n) {
        std::vector<double> got;
        for (int j = 1; j <= n; ++j) {
            // Rounded to three decimals so that the vectors can be compared exactly.
            got.push_back(std::round(glow(list, i, j).getAlpha() * 1e3) / 1e3);
        }
        return got;
    };
    // The values follow 0.1 + 0.9 sin(pi p) for position p along the wave. With n = 4 the
    // positions are 0.95, 0.7, 0.45 and 0.2; the first gives 0.1 + 0.9 * 0.156 = 0.241. The last
    // glow of any group has p = 0.2, hence 0.629 at the end of each list.
    EXPECT_EQ(alphas("stars", 1, 4), (std::vector<double>{0.241, 0.828, 0.989, 0.629}));
    EXPECT_EQ(alphas("stars", 2, 3), (std::vector<double>{0.466, 0.995, 0.629}))
        << "the collected first star keeps its place in the wave";
    EXPECT_EQ(alphas("arrows", 1, 2), (std::vector<double>{0.828, 0.629}));
    EXPECT_EQ(alphas("arrows", 4, 1), (std::vector<double>{0.629}));
}

TEST_F(ScoringTest, ThePanelCountsCompletedRoundsAtTheTablesStarsAndReadsTheBestFromTheRecord) {
    harness->record().set("pinballbstars", 7);
    setData("round", 3);
    setData("score", 4);
    harness->frame();
    EXPECT_EQ(label("stars"), "Stars");
    EXPECT_EQ(label("nstars"), "4/13");
    // Round 3 means two completed rounds: 2 * 13 + 4 = 30. The high score stays at 7 because it
    // comes from the record, not from the running game.
    EXPECT_EQ(label("oscore"), "Score: 30");
    EXPECT_EQ(label("bscore"), "High score: 7");
}

TEST_F(ScoringTest, TheThirdDropTargetGivesAnExtraBallUntilTheFifthRound) {
    harness->runFor(6);
    EXPECT_TRUE(data("springs").asTable().empty()) << "targets at rest never latch";
    double id = data("ball").asNumber();
    const double xs[] = {-0.55, -0.35, -0.15};
    for (int k = 0; k < 3; ++k) {
        // Shot upwards from below the target; the 20 frames give it a third of a second to hit and
        // latch.
        place(id, xs[k], 0.95, 0, 5);
        harness->frames(20);
        EXPECT_TRUE(isTrue(data("springs").asTable().get(k + 1.0))) << "target " << k + 1;
    }
    EXPECT_EQ(sounds("notification"), 1);
    EXPECT_EQ(harness->count("extra"), 1);
    EXPECT_EQ(reserve().size(), 3u);
    harness->frames(30);
    EXPECT_GT(body(71).GetPosition().y, 1.25) << "held up while latched";

    level().event("win");
    harness->frames(60);
    EXPECT_TRUE(data("springs").asTable().empty());
    EXPECT_NEAR(body(71).GetPosition().y, 1.2, 0.01) << "back down after the win";

    harness->runFor(harness->levelTime() + 2);
    // Read again, since the ball in play may have changed during the wait.
    id = data("ball").asNumber();
    // Set after the win, which moves the round on itself. The targets still latch in round 5 but
    // add no ball, so the count stays at one from the first three targets and one from the win.
    setData("round", 5);
    for (int k = 0; k < 3; ++k) {
        place(id, xs[k], 0.95, 0, 5);
        harness->frames(20);
        EXPECT_TRUE(isTrue(data("springs").asTable().get(k + 1.0))) << "target " << k + 1;
    }
    EXPECT_EQ(harness->count("extra"), 2) << "the win's, but none from round 5's targets";
}

TEST_F(ScoringTest, TheMagnetPullsABallInLocksItAndCatchesOnlyOnceARound) {
    const double id = data("ball").asNumber();
    // Placed at rest beside the hole, so only the magnet can bring it to the centre.
    place(id, kHoleX + 0.1, kHoleY);
    double captured = 0;
    // Waits at most 120 frames, or 2 s. A captured time of 0 stands for not caught yet, and the
    // loop ends on the first frame that finds the body disabled.
    for (int i = 0; i < 120 && captured == 0; ++i) {
        harness->frame();
        if (!body(id).IsEnabled()) {
            captured = harness->levelTime();
        }
    }
    ASSERT_GT(captured, 0) << "pulled to the centre and caught";
    EXPECT_NEAR(body(id).GetPosition().x, kHoleX, 1e-4);
    EXPECT_NEAR(body(id).GetPosition().y, kHoleY, 1e-4);
    EXPECT_FALSE(isTrue(data("magnet")));
    EXPECT_TRUE(body(14).IsEnabled());
    EXPECT_TRUE(sprite("lock").getVisible());
    // The checks that follow are set at level times counted from the capture.
    harness->runFor(captured + 0.3);
    EXPECT_EQ(sounds("notification"), 1);
    harness->runFor(captured + 1.8);
    EXPECT_TRUE(body(id).IsEnabled()) << "let go after 1.75 s";
    harness->runFor(captured + 5);
    EXPECT_NEAR(body(id).GetPosition().x, kHoleX, 0.05) << "held in the lock";
    harness->runFor(captured + 10.5);
    EXPECT_FALSE(body(14).IsEnabled()) << "the lock opened";
    EXPECT_FALSE(sprite("lock").getVisible());
    EXPECT_EQ(sounds("warning"), 1);

    // Even closer to the centre than before, but with the magnet spent the ball just drops past
    // the hole within half a second.
    place(id, kHoleX + 0.02, kHoleY);
    harness->frames(30);
    EXPECT_TRUE(body(id).IsEnabled()) << "the magnet waits for the next round";
    EXPECT_LT(body(id).GetPosition().y, kHoleY - 0.1);
}

// Bumper 52's disc is "bump1" and its glow "bglow1"; bumper 54's are "bump2" and "bglow2".
TEST_F(ScoringTest, AHitBumperSquashesItsDiscAndFlashesItsGlowThenBothSettleBack) {
    const double id = data("ball").asNumber();
    const b2Vec2 bumper = body(52).GetPosition();
    // Right on the bumper's centre, so a single step makes the hit; the ball then moves away so
    // that it can't hit again and restart the animation.
    place(id, bumper.x, bumper.y);
    harness->frame();
    place(id, 0.15, -0.15);
    struct Shown {
        int frames;
        double scale, alpha;
    };
    // dt = 1/60: the disc grows back by 2 dt a step up to 1, the glow fades by 5 dt down to 0.
    const Shown expected[] = {{0, 0.75, 1}, {6, 0.95, 0.5}, {9, 1, 0.25}, {12, 1, 0}, {30, 1, 0}};
    // Counts the frames already run, so each row advances only by the difference: 0, 6, 3, 3 and
    // 18. After 6 frames the scale is 0.75 + 6 * 2/60 = 0.95 and the alpha 1 - 6 * 5/60 = 0.5;
    // after 9 the scale would be 1.05 and is held at 1. The last row shows that both stay settled.
    int run = 0;
    for (const Shown& at : expected) {
        harness->frames(at.frames - run);
        run = at.frames;
        EXPECT_NEAR(sprite("bump1").getScale().x, at.scale, 1e-6) << at.frames << " frames on";
        EXPECT_NEAR(sprite("bump1").getScale().y, at.scale, 1e-6) << at.frames << " frames on";
        EXPECT_NEAR(sprite("bglow1").getAlpha(), at.alpha, 1e-6) << at.frames << " frames on";
        EXPECT_EQ(sprite("bump2").getScale().x, 1) << "an untouched bumper stays at rest";
        EXPECT_EQ(sprite("bglow2").getAlpha(), 0);
    }
}

} // namespace
} // namespace pinball_test
