/*
 * Draws loops around ants held still in the running scene and checks what is caught, counted and
 * sounded. A test places the ants, plays a stroke frame by frame through the fixture, then reads
 * the level's counters, the recorded events and sounds, and the positions. The counters run on
 * through a game, so a test with several loops expects totals, not the last loop's share.
 */
#include "support/ants_game.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace marbellow::test {
namespace {

constexpr double kX = -1, kY = 0.3; // where the loops are drawn, clear of the pen's arm

// Spots within 0.15 m of the loops' middle.
std::vector<std::pair<double, double>> cluster(int n) {
    std::vector<std::pair<double, double>> spots;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        spots.emplace_back(kX + 0.15 * std::cos(a), kY + 0.15 * std::sin(a));
    }
    return spots;
}

int played(const LevelHarness& harness, const std::string& group) {
    const auto& sounds = harness.sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), group));
}

using AntsLasso = AntsGame;

TEST_F(AntsLasso, ALoopAroundFiveAntsCatchesExactlyThose) {
    placeAnts(cluster(5));
    std::vector<b2Vec2> before;
    for (std::size_t i = 0; i < 25; ++i) {
        before.push_back(antAt(i));
    }
    lasso(kX, kY, 0.45);

    ASSERT_EQ(harness->count("polygonRequest"), 1);
    // The first five stand 0.15 from the middle of a loop of radius 0.45; the other twenty wait at
    // a height of -1.45, well under its lowest point, -0.15.
    for (std::size_t i = 0; i < 25; ++i) {
        if (i < 5) {
            EXPECT_NEAR(antAt(i).x, 3.25, 1e-3) << "caught ant " << i << " goes to the seam";
            EXPECT_NEAR(antAt(i).y, before[i].y, 1e-3) << "at its own height";
        } else {
            EXPECT_NEAR(antAt(i).x, before[i].x, 1e-3) << "ant " << i << " stays";
            EXPECT_NEAR(antAt(i).y, before[i].y, 1e-3) << "ant " << i << " stays";
        }
    }
    EXPECT_EQ(ants().ants.size(), 25u) << "a caught ant walks in again";
    EXPECT_EQ(number("kills"), 5);
    EXPECT_EQ(number("combo"), 5);
    EXPECT_EQ(number("maxcombo"), 5);
    EXPECT_EQ(number("attempts"), 1);
    EXPECT_EQ(number("misses"), 0);
    EXPECT_EQ(number("accuracy"), 100);
    EXPECT_EQ(number("mosquitoes"), 0);
    // The count asserted above means that the search finds an event to dereference.
    const auto closed = std::find_if(harness->events().begin(), harness->events().end(),
                                     [](const auto& e) { return e.name == "polygonRequest"; });
    EXPECT_NEAR(number("finish"), closed->time, 1e-9) << "the level time the loop closed at";
    EXPECT_EQ(played(*harness, "notification"), 1);
    EXPECT_EQ(played(*harness, "mistake"), 0);
}

TEST_F(AntsLasso, AStrokeThatDoesNotCrossItselfCatchesNothing) {
    placeAnts(cluster(5));
    arc(kX, kY, 0.45);
    EXPECT_EQ(harness->count("polygonRequest"), 0);
    EXPECT_EQ(number("attempts"), 0);
    EXPECT_EQ(number("kills"), 0);
    for (std::size_t i = 0; i < 5; ++i) {
        // A caught ant would be at x 3.25, while the cluster lies between -1.15 and -0.85, so the
        // sign tells the two apart.
        EXPECT_LT(antAt(i).x, 0) << "ant " << i;
    }
    EXPECT_EQ(played(*harness, "mistake"), 0);
}

TEST_F(AntsLasso, ALoopAroundThreeAntsCallsAMosquitoThatCountsAsACatch) {
    placeAnts(cluster(3));
    lasso(kX, kY, 0.45);
    ASSERT_EQ(mosquitoes().mosquitoes.size(), 1u);
    const platform::Vec2 entry = mosquitoes().mosquitoes[0]->fly->getPosition();
    EXPECT_NEAR(entry.x, 3.5, 0.2) << "it enters at the right edge";
    EXPECT_EQ(number("kills"), 3);

    // Two ants call none; the mosquito, held in the loop, is caught with them.
    placeAnts(cluster(2));
    // A copy is kept because the list drops the mosquito once it is caught, and hold must still
    // compare against it.
    const obj::Mosquitoes::Member fly = mosquitoes().mosquitoes[0];
    const auto hold = [&] {
        const auto& flying = mosquitoes().mosquitoes;
        if (std::find(flying.begin(), flying.end(), fly) != flying.end()) {
            // This position has y pointing down, the reverse of the ants' bodies, so -kY is the
            // height of the loop's middle.
            fly->fly->setPosition(kX, -kY); // its sprite goes with it once caught
        }
    };
    lasso(kX, kY, 0.45, hold);
    EXPECT_TRUE(mosquitoes().mosquitoes.empty()) << "a caught mosquito is gone for good";
    // Three from the first loop, then two ants and the mosquito; the combo counts the second
    // loop's three alone.
    EXPECT_EQ(number("kills"), 6);
    EXPECT_EQ(number("combo"), 3);
    EXPECT_EQ(number("mosquitoes"), 1);
}

TEST_F(AntsLasso, AccuracyAndTheMistakeSoundFollowTheEmptyLoops) {
    struct Loop {
        int ants;
        double kills, misses, accuracy, combo;
        int mistakes, singles;
    };
    // Running totals of one game, so the order of the rows matters. In the third row two loops of
    // three have caught an ant, 66.67 percent, expected as 66; the fourth makes it two of four,
    // 50.
    const Loop loops[] = {
        {1, 1, 0, 100, 1, 0, 1},
        {0, 1, 1, 50, 1, 1, 1},
        {1, 2, 1, 66, 1, 1, 2},
        {0, 2, 2, 50, 1, 1, 2}, // only the game's first empty loop sounds
    };
    for (const Loop& loop : loops) {
        placeAnts(cluster(loop.ants));
        lasso(kX, kY, 0.45);
        const std::string at = "after loop " + std::to_string(number("attempts"));
        EXPECT_EQ(number("kills"), loop.kills) << at;
        EXPECT_EQ(number("misses"), loop.misses) << at;
        EXPECT_EQ(number("accuracy"), loop.accuracy) << at;
        EXPECT_EQ(number("combo"), loop.combo) << at << ": an empty loop keeps the last combo";
        EXPECT_EQ(played(*harness, "mistake"), loop.mistakes) << at;
        EXPECT_EQ(played(*harness, "disappear"), loop.singles) << at;
    }
    EXPECT_EQ(number("attempts"), 4);
}

} // namespace
} // namespace marbellow::test
