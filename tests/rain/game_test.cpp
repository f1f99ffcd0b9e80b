#include "core/level/game.hpp"
#include "support/rain_game.hpp"

#include <gtest/gtest.h>

namespace marbellow {

namespace {

using rain::Cards;
using test::Deal;
using test::RainGame;

// The top card is the seven of spades (card 0). The spades of ranks 1 to 4 match it and each
// other; the hearts, diamonds and clubs of ranks 5 to 7 match none of them.
const Cards kSpades{4, 8, 12, 16};
const Cards kStrangers{21, 22, 23, 25, 26, 27, 29, 30, 31};

double field(const LevelHarness& harness, const char* name) {
    const Value& value = harness.record().get(name);
    return value.isNumber() ? value.asNumber() : 0;
}

// Plays on until the scene has reloaded for the next game.
bool untilReloaded(RainGame& game) {
    const Level* played = &game.level();
    return game.runUntil([&] { return &game.level() != played; }, 10);
}

TEST(RainGame, ThePlayerWinsByPlayingEveryCardAndTheReloadRecordsTheWin) {
    RainGame game(Deal{kSpades, {21, 22, 23, 25}, 0, {26, 27, 29, 30}});
    game.harness->record().set("raincstreak", -3);
    game.harness->record().set("rainstreak", 0);
    ASSERT_TRUE(game.waitForTurn());
    EXPECT_EQ(game.ai().hand1, kSpades);
    EXPECT_EQ(game.ai().top, 0);
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_EQ(game.cardIn(slot), kSpades[slot - 1]);
        game.tap(slot);
        EXPECT_EQ(game.cardIn(slot), -1);
        if (slot < 4) {
            ASSERT_TRUE(game.waitForTurn());
            EXPECT_EQ(game.ai().top, kSpades[slot - 1]);
            // The computer player could not match the spade, so it drew into its next slot.
            EXPECT_EQ(game.ai().hand2.size(), 4u + slot);
        }
    }
    ASSERT_TRUE(game.runUntil([&] { return game.over(); }, 10));
    EXPECT_TRUE(game.ai().hand1.empty());
    EXPECT_EQ(game.level().data->get("moves").asNumber(), 3) << "the winning play is not counted";
    ASSERT_TRUE(untilReloaded(game));
    EXPECT_EQ(game.alerts(), std::vector<std::string>{"You win!"});
    EXPECT_EQ(field(*game.harness, "raincompleted"), 1);
    EXPECT_EQ(field(*game.harness, "rainwin"), 1);
    EXPECT_EQ(field(*game.harness, "rainloss"), 0);
    EXPECT_EQ(field(*game.harness, "rainmoves"), 3);
    EXPECT_EQ(field(*game.harness, "raincstreak"), 1);
    EXPECT_EQ(field(*game.harness, "rainstreak"), 1);
    EXPECT_GT(field(*game.harness, "rainelapsed"), 10);
    EXPECT_TRUE(isTrue(game.harness->record().get("strategist_achievement")));
    // The new game has dealt afresh.
    EXPECT_EQ(game.level().data->get("title").asString(), "rain");
    EXPECT_FALSE(game.over());
}

TEST(RainGame, ThePlayerWhoOnlyDrawsLosesAndEachDrawLandsInTheTappedSlot) {
    RainGame game(Deal{{21, 22, 23, 25}, kSpades, 0, {26, 27, 29, 30}});
    game.harness->record().set("raincstreak", 4);
    game.harness->record().set("rainstreak", 4);
    for (int draw = 0; draw < 4; ++draw) {
        SCOPED_TRACE(draw);
        ASSERT_TRUE(game.waitForTurn());
        const int slot = 5 + draw;
        ASSERT_EQ(game.cardIn(slot), -1);
        game.tap(slot);
        EXPECT_EQ(game.cardIn(slot), Cards({26, 27, 29, 30})[draw]);
        EXPECT_EQ(game.ai().hand1.size(), 5u + draw);
        EXPECT_EQ(game.ai().stm, rain::kComputer);
    }
    ASSERT_TRUE(game.runUntil([&] { return game.over(); }, 15));
    EXPECT_TRUE(game.ai().hand2.empty());
    EXPECT_EQ(game.level().data->get("moves").asNumber(), 0);
    ASSERT_TRUE(untilReloaded(game));
    EXPECT_EQ(game.alerts(), std::vector<std::string>{"You lose!"});
    EXPECT_EQ(field(*game.harness, "raincompleted"), 1);
    EXPECT_EQ(field(*game.harness, "rainloss"), 1);
    EXPECT_EQ(field(*game.harness, "rainwin"), 0);
    EXPECT_EQ(field(*game.harness, "raincstreak"), -1);
    EXPECT_EQ(field(*game.harness, "rainstreak"), 4);
}

TEST(RainGame, TenUnmatchedCardsOnTheMoveEndTheGameAsADraw) {
    // Nothing but the top card's own suit or rank matches the seven of spades, so neither side
    // can play: both draw up to ten cards, and the player to move with ten is blocked.
    Cards strangers;
    for (rain::Card card = 0; card < rain::kDeckSize; ++card) {
        if (rain::suit(card) != 0 && rain::rank(card) != 0) {
            strangers.push_back(card);
        }
    }
    const Cards player(strangers.begin(), strangers.begin() + 4);
    const Cards computer(strangers.begin() + 4, strangers.begin() + 8);
    const Cards draws(strangers.begin() + 8, strangers.begin() + 20);
    RainGame game(Deal{player, computer, 0, draws});
    game.harness->record().set("raincstreak", 2);
    for (int slot = 5; slot <= 10; ++slot) {
        ASSERT_TRUE(game.waitForTurn()) << slot;
        game.tap(slot);
    }
    ASSERT_TRUE(game.runUntil([&] { return game.over(); }, 10));
    EXPECT_EQ(game.ai().hand1.size(), 10u);
    EXPECT_EQ(game.ai().hand2.size(), 10u);
    EXPECT_EQ(game.ai().stm, rain::kPlayer);
    for (int slot = 11; slot <= 20; ++slot) {
        EXPECT_NE(game.cardIn(slot), -1) << "computer slot " << slot;
    }
    ASSERT_TRUE(untilReloaded(game));
    EXPECT_EQ(game.alerts(), std::vector<std::string>{"No moves left"});
    EXPECT_EQ(field(*game.harness, "raincompleted"), 1);
    EXPECT_EQ(field(*game.harness, "raindraw"), 1);
    EXPECT_EQ(field(*game.harness, "raincstreak"), 2);
}

TEST(RainGame, AComputerPlayerToMoveWithTenUnmatchedCardsEndsTheGameAsADraw) {
    // The player keeps the eight of spades and draws five times while the computer player, whose
    // cards match neither seven nor eight of spades, draws to nine; the eight goes on the pile,
    // the computer player draws its tenth card and the player draws again.
    const Cards computer{9, 10, 11, 13};
    const Cards draws{20, 14, 24, 15, 28, 17, 1, 18, 2, 19, 21, 3};
    RainGame game(Deal{{4, 8, 12, 16}, computer, 0, draws});
    for (int slot = 5; slot <= 9; ++slot) {
        ASSERT_TRUE(game.waitForTurn()) << slot;
        game.tap(slot);
    }
    ASSERT_TRUE(game.waitForTurn());
    ASSERT_EQ(game.cardIn(1), 4);
    game.tap(1);
    ASSERT_TRUE(game.waitForTurn());
    EXPECT_EQ(game.ai().top, 4);
    ASSERT_EQ(game.ai().hand2.size(), 10u);
    game.tap(1);
    ASSERT_TRUE(game.runUntil([&] { return game.over(); }, 10));
    EXPECT_EQ(game.ai().stm, rain::kComputer);
    EXPECT_EQ(game.ai().hand1.size(), 9u);
    ASSERT_TRUE(untilReloaded(game));
    EXPECT_EQ(game.alerts(), std::vector<std::string>{"No moves left"});
    EXPECT_EQ(field(*game.harness, "raindraw"), 1);
    EXPECT_EQ(field(*game.harness, "rainmoves"), 1);
}

TEST(RainGame, AGameLeftBeforeItsEndAddsNothingAndAResetInTheEndSequenceRecordsItOnce) {
    {
        RainGame game(Deal{kSpades, {21, 22, 23, 25}, 0, {26, 27, 29, 30}});
        ASSERT_TRUE(game.waitForTurn());
        game.tap(1);
        game.harness->runFor(1);
        game.harness->key("r");
        game.harness->frames(2);
        EXPECT_EQ(field(*game.harness, "raincompleted"), 0);
        EXPECT_EQ(field(*game.harness, "rainmoves"), 0);
    }
    RainGame game(Deal{{21, 22, 23, 25}, kSpades, 0, {26, 27, 29, 30}});
    for (int slot = 5; slot <= 8; ++slot) {
        ASSERT_TRUE(game.waitForTurn());
        game.tap(slot);
    }
    ASSERT_TRUE(game.runUntil([&] { return game.over(); }, 15));
    game.harness->frames(30);
    const Level* ended = &game.level();
    game.harness->key("r");
    game.harness->frames(2);
    ASSERT_NE(&game.level(), ended);
    game.harness->runFor(5);
    EXPECT_EQ(field(*game.harness, "raincompleted"), 1);
    EXPECT_EQ(field(*game.harness, "rainloss"), 1);
}

} // namespace

} // namespace marbellow
