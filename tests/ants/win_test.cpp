/*
 * Plays the ants scene to its goal and past it, then checks the clear-out, the restart and what
 * reaches the saved record. One loop is enough to win because the count of catches is preset.
 * Results live in two places: the level's data, which a restart replaces, and the harness's
 * record, which outlives it. Values of a finished game are therefore read before the restart and
 * compared with the record after it.
 */
#include "core/level/game.hpp"
#include "lvl/kit/events.hpp"
#include "obj/visual/label.hpp"
#include "support/ants_game.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace marbellow::test {
namespace {

constexpr double kX = -1, kY = 0.3;

std::vector<std::pair<double, double>> cluster(int n) {
    std::vector<std::pair<double, double>> spots;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        spots.emplace_back(kX + 0.15 * std::cos(a), kY + 0.15 * std::sin(a));
    }
    return spots;
}

class AntsWin : public AntsGame {
  protected:
    // 98 caught already, then a loop of five: the winning loop passes the goal.
    void win() {
        level().data->set("kills", 98);
        placeAnts(cluster(5));
        lasso(kX, kY, 0.45);
    }
    // A field the record lacks reads as 0, unlike number(), which gives -1.
    double field(const char* name) const {
        const double* n = harness->record().get(name).number();
        return n ? *n : 0;
    }
    std::string text(const char* label) const {
        return kit::object<obj::Label>(level(), label).getText();
    }
};

TEST_F(AntsWin, AHundredCatchesWinClearTheBoardAndStartANewGame) {
    win();
    ASSERT_TRUE(kit::isSet(level(), "over"));
    EXPECT_EQ(number("kills"), 103);
    const double finish = number("finish");
    const LevelPtr game = harness->runtime.game->lvl;

    // A loop after the goal changes nothing and plays nothing.
    harness->forget();
    placeAnts(cluster(4));
    TablePtr square = Table::make();
    // Four corners as a flat x, y list, a square of side 1 around the ants. The event goes
    // straight to the level, so no pen movement is involved.
    for (const double v :
         {kX - 0.5, kY - 0.5, kX + 0.5, kY - 0.5, kX + 0.5, kY + 0.5, kX - 0.5, kY + 0.5}) {
        square->push(v);
    }
    level().event("polygonRequest", square);
    EXPECT_EQ(number("attempts"), 1);
    EXPECT_EQ(number("kills"), 103);
    EXPECT_EQ(number("finish"), finish);
    EXPECT_LT(antAt(0).x, 0) << "the ant in the loop is not caught";
    // The one present was called by the winning loop; a second would mean that the late loop still
    // counted.
    EXPECT_TRUE(mosquitoes().mosquitoes.size() == 1) << "four ants call no mosquito now";
    harness->frame();
    EXPECT_TRUE(harness->sounds().empty());
    EXPECT_EQ(text("ncleared"), "103/100") << "the panel keeps the final count";

    // The clear-out: the ants go one every 0.05 s, then the mosquito the winning loop called.
    EXPECT_EQ(mosquitoes().mosquitoes.size(), 1u);
    int frames = 0;
    for (; frames < 200 && !ants().ants.empty(); ++frames) {
        harness->frame();
    }
    EXPECT_TRUE(ants().ants.empty());
    // 25 ants at 0.05 s each need about 1.25 s, so a much quicker end would mean that several left
    // together.
    EXPECT_GT(frames, 60) << "one ant at a time";
    EXPECT_EQ(mosquitoes().mosquitoes.size(), 1u) << "the mosquito goes after the ants";
    harness->frames(8);
    EXPECT_TRUE(mosquitoes().mosquitoes.empty());
    // With the 8 frames above, 178 have passed since the last ant left; the new game must start
    // between then and frame 198.
    harness->frames(170);
    EXPECT_EQ(harness->runtime.game->lvl, game) << "3 s pass before the new game";
    EXPECT_EQ(field("antscompleted"), 0) << "nothing is recorded before the game is left";

    harness->frames(20);
    ASSERT_NE(harness->runtime.game->lvl, game);
    EXPECT_EQ(harness->title(), "ants");
    EXPECT_EQ(number("kills"), 0);
    EXPECT_FALSE(kit::isSet(level(), "over"));
    EXPECT_EQ(ants().ants.size(), 25u);
    EXPECT_EQ(number("maxcombo"), 0) << "built before the won game was recorded";

    EXPECT_EQ(field("antscompleted"), 1);
    EXPECT_EQ(field("antscleared"), 103);
    EXPECT_NEAR(field("antselapsed"), finish, 1e-9);
    EXPECT_NEAR(field("antstime"), finish, 1e-9);
    EXPECT_EQ(field("antsaccuracy"), 100);
    EXPECT_EQ(field("antscombo"), 5);
    EXPECT_EQ(field("antsmosquitoes"), 0);
    EXPECT_TRUE(isTrue(harness->record().get("debugger_achievement")))
        << "the sync after the game sets the 100-catch achievement";
    // This total also covers the time between the goal and the restart.
    EXPECT_GT(field("elapsed"), finish);
}

TEST_F(AntsWin, TheRecordKeepsTheBestsAndTheFastestFinish) {
    struct Before {
        double time, accuracy, combo, mosquitoes;
    };
    struct After {
        bool fastest;
        double accuracy, combo, mosquitoes;
    };
    // A stored time of 0 counts as no finish yet, so the first row takes the new one; 1 s is
    // quicker than this win and 1e6 s slower. In the last row the mosquito count stays 1, as this
    // game caught none.
    const std::pair<Before, After> cases[] = {
        {{0, 0, 0, 0}, {true, 100, 5, 0}},      // the first won game sets every field
        {{1, 100, 12, 7}, {false, 100, 12, 7}}, // a slower game with worse numbers
        {{1e6, 40, 2, 1}, {true, 100, 5, 1}},   // a faster game with better numbers
    };
    for (const auto& [before, after] : cases) {
        // Opens a new harness for each row; the record reference has to be taken after it, as the
        // old harness is destroyed.
        open();
        Table& record = harness->record();
        record.set("antstime", before.time);
        record.set("antsaccuracy", before.accuracy);
        record.set("antscombo", before.combo);
        record.set("antsmosquitoes", before.mosquitoes);
        record.set("antscompleted", 2);
        record.set("antselapsed", 50);
        win();
        const double finish = number("finish");
        harness->key("r"); // left before the board is cleared: the won game still counts
        harness->frame();
        const std::string at = "best time before: " + std::to_string(before.time);
        // Wins and play time add up in each row, 2 to 3 and 50 to 50 + finish, whether or not a
        // best is beaten.
        EXPECT_EQ(field("antscompleted"), 3) << at;
        EXPECT_NEAR(field("antselapsed"), 50 + finish, 1e-9) << at;
        EXPECT_NEAR(field("antstime"), after.fastest ? finish : before.time, 1e-9) << at;
        EXPECT_EQ(field("antsaccuracy"), after.accuracy) << at;
        EXPECT_EQ(field("antscombo"), after.combo) << at;
        EXPECT_EQ(field("antsmosquitoes"), after.mosquitoes) << at;
    }
}

TEST_F(AntsWin, LeavingBeforeTheGoalRecordsOnlyThePlayTime) {
    placeAnts(cluster(5));
    lasso(kX, kY, 0.45);
    ASSERT_EQ(number("kills"), 5);
    // Read before the restart, which begins a new level time. The general total must include it,
    // while the ants' own fields stay 0 without a win.
    const double played = harness->levelTime();
    harness->key("r");
    harness->frame();
    EXPECT_EQ(harness->title(), "ants");
    EXPECT_EQ(number("kills"), 0);
    for (const char* name : {"antscompleted", "antscleared", "antselapsed", "antstime",
                             "antsaccuracy", "antscombo", "antsmosquitoes"}) {
        EXPECT_EQ(field(name), 0) << name;
    }
    EXPECT_GE(field("elapsed"), played);
}

TEST_F(AntsWin, TheBestComboStartsFromTheRecord) {
    // The running level was built before this, so a restart is needed for the best combo to be
    // read from the record.
    harness->record().set("antscombo", 7);
    harness->key("r");
    harness->frames(2);
    EXPECT_EQ(number("maxcombo"), 7);
    EXPECT_EQ(text("bcombo"), "Best combo: 7");
    placeAnts(cluster(5));
    lasso(kX, kY, 0.45);
    EXPECT_EQ(number("maxcombo"), 7) << "a smaller combo leaves the best";
    EXPECT_EQ(text("cleared"), "Ants caught");
    EXPECT_EQ(text("ncleared"), "5/100");
    EXPECT_EQ(text("combo"), "Combo: 5");
}

} // namespace
} // namespace marbellow::test
