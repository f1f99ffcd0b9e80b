// The end of a game: the last ball lost records the game in the progress record and starts a new
// one, whose panel shows the best stars; a game left before its end records nothing; a finished
// game makes the level menu offer the table.

#include "core/text/text.hpp"
#include "layouts/levels.hpp"
#include "lvl/builder.hpp"
#include "obj/visual/label.hpp"
#include "table_fixture.hpp"

#include <algorithm>

namespace pinball_test {
namespace {

// Entry i - 1 is the size of group i, since groups and stars count from 1. The sizes add up to 13,
// the stars of one round.
constexpr int kGroupSizes[] = {4, 3, 3, 1, 2};

// The tests play a game by moving the ball by hand, then read the outcome from the progress record
// and the level data.
class RecordTest : public TableTest {
  protected:
    // A star's body id is 10000 * i + j, so star 1 of group 2 is 20001. The id of the ball in play
    // is read on each call because a lost ball gives way to another. The second placement takes
    // the ball off the star again, so a collect takes two frames.
    void collect(int i, int j) const {
        const b2Vec2 at = body(10000.0 * i + j).GetPosition();
        const double id = data("ball").asNumber();
        place(id, at.x, at.y);
        harness->frame();
        place(id, 0.15, -0.15);
        harness->frame();
    }
    // Every star once (a won round), then the first star of the second group.
    void winARoundAndOneStar() const {
        // Keeps the hole from catching the ball on its way through the stars; a win switches the
        // magnet on again.
        setData("magnet", false);
        for (int i = 1; i <= 5; ++i) {
            for (int j = 1; j <= kGroupSizes[i - 1]; ++j) {
                collect(i, j);
            }
        }
        // The thirteenth star has ended the round and lit all stars again, so these two count for
        // round 2: 13 + 2 = 15.
        collect(2, 1);
        collect(2, 2);
    }
    void loseTheLastBall() const {
        // With an empty reserve no ball can follow the one in play, so losing it ends the game.
        level().data->set("lives", Table::make());
        // Well below the playfield, in line with the drain's gap.
        place(data("ball").asNumber(), 0, -2.6);
        // runFor takes the level time to reach, not a duration, hence the sum.
        harness->runFor(harness->levelTime() + 1.6);
        harness->frame();
    }
    // A field that is missing or not a number reads as 0, so the tests can compare fields that no
    // game has written yet.
    double field(const char* name) const {
        const Value& v = harness->record().get(name);
        return v.isNumber() ? v.asNumber() : 0;
    }
    bool menuOffersTheTable() const {
        LevelListContext context;
        const LayoutPagePtr page = levelsPage(harness->record(), *harness->runtime.lang, context);
        return std::any_of(page->items.begin(), page->items.end(),
                           [](const LayoutItem& item) { return item.value == "pinball"; });
    }
};

TEST_F(RecordTest, ALostGameIsRecordedAndTheNextGameShowsItsBestStars) {
    EXPECT_FALSE(menuOffersTheTable()) << "a new player has not found the table yet";
    harness->runFor(1);
    winARoundAndOneStar();
    // Read before the loss, so that the growth of the total can be compared with the time of this
    // one game.
    const double elapsedBefore = field("elapsed");
    loseTheLastBall();
    ASSERT_EQ(harness->count("lose"), 1);
    EXPECT_FALSE(isTrue(data("over"))) << "a new game";
    EXPECT_EQ(data("round"), Value(1));
    EXPECT_EQ(field("pinballcompleted"), 1);
    EXPECT_EQ(field("pinballstars"), 15) << "a round of 13 and 2 stars";
    EXPECT_EQ(field("pinballbstars"), 15);
    EXPECT_EQ(field("pinballrounds"), 1);
    EXPECT_EQ(field("pinballbrounds"), 1);
    // The game lasts about 3.1 s: 1 s of waiting, 15 stars at two frames each (0.5 s) and up to
    // 1.6 s for the loss.
    EXPECT_GT(field("pinballelapsed"), 3);
    EXPECT_NEAR(field("elapsed") - elapsedBefore, field("pinballelapsed"), 0.05);
    EXPECT_TRUE(isTrue(harness->record().get("pinball1_achievement")));
    EXPECT_FALSE(isTrue(harness->record().get("pinball2_achievement")));
    EXPECT_TRUE(menuOffersTheTable());
    harness->frame();
    EXPECT_EQ(dynamic_cast<obj::Label&>(*level().object(Value("bscore"))).getText(),
              "High score: 15");

    // A poorer second game keeps the bests and adds to the sums.
    harness->runFor(harness->levelTime() + 1);
    // One star and no full round: the sums go to 15 + 1 = 16 stars and 1 + 0 rounds, while the
    // bests stay at 15 and 1.
    collect(3, 1);
    loseTheLastBall();
    EXPECT_EQ(field("pinballcompleted"), 2);
    EXPECT_EQ(field("pinballstars"), 16);
    EXPECT_EQ(field("pinballbstars"), 15);
    EXPECT_EQ(field("pinballrounds"), 1);
    EXPECT_EQ(field("pinballbrounds"), 1);
}

TEST_F(RecordTest, AGameLeftBeforeItsEndRecordsOnlyItsTime) {
    harness->runFor(2);
    collect(2, 1);
    const double elapsedBefore = field("elapsed");
    harness->load("title");
    harness->frame();
    EXPECT_EQ(harness->title(), "title");
    EXPECT_EQ(field("pinballcompleted"), 0);
    EXPECT_EQ(field("pinballstars"), 0);
    // The level ran for over 2 s; the bound leaves some slack.
    EXPECT_GT(field("elapsed"), elapsedBefore + 1.5);
    EXPECT_FALSE(menuOffersTheTable());

    harness->load("pinball");
    harness->runFor(1);
    EXPECT_EQ(harness->title(), "pinball") << "the menu's choice loads the table";
    EXPECT_EQ(data("ball"), Value(5558));
}

TEST(PinballChain, Level14sSecretExitOpensTheTableWhoseNeighboursAreTheTitle) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("14");
    // Has to come before the ball reaches the exit: with this event the ordinary exit leads to the
    // table.
    harness.level().event("special");
    b2Body& ball = *checked::body(harness.level(), 55)->raw();
    ball.SetTransform({2.27f, -0.52f}, 0); // on the ordinary exit
    ball.SetLinearVelocity({0, 0});
    harness.runFor(3);
    ASSERT_EQ(harness.title(), "pinball");
    EXPECT_EQ(harness.level().data->get("ball"), Value(5558));
    EXPECT_EQ(harness.level().data->get("prevlevel"), Value("title"));
    EXPECT_EQ(harness.level().data->get("nextlevel"), Value("title"));
}

} // namespace
} // namespace pinball_test
