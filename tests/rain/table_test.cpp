#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "obj/interactive/drawer.hpp"
#include "support/rain_game.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace marbellow {

namespace {

using rain::Cards;
using test::Deal;
using test::RainGame;

// The seven of spades on top; the player holds two spades and, in slot 4, the ace of hearts,
// which matches nothing the table will show.
const Deal kOneStranger{{4, 8, 12, 29}, {21, 22, 23, 25}, 0, {26, 27, 30, 31}};

b2Vec2 position(const b2d::BodyPtr& body) {
    return body->raw()->GetPosition();
}

// The tips the scene asked for since the harness last forgot: key and anchor body.
std::vector<std::pair<std::string, double>> tipsAsked(const RainGame& game) {
    std::vector<std::pair<std::string, double>> asked;
    for (const LevelHarness::Fired& fired : game.harness->events()) {
        if (fired.name == "showTip") {
            asked.emplace_back(fired.args.at(1).asString(), fired.args.at(2).asNumber());
        }
    }
    return asked;
}

TEST(RainTable, TheClawServesTheTopCardIntoThePileAndThePlayerMovesFirstNotBefore) {
    RainGame game(kOneStranger);
    // A tap on an empty slot before the first step has dealt draws nothing.
    game.tap(6);
    EXPECT_EQ(game.cardIn(6), -1);
    EXPECT_EQ(game.ai().hand1.size(), 4u);
    EXPECT_FALSE(game.playersTurn()) << "input stays off while the top card is served";
    ASSERT_TRUE(game.waitForTurn(8));
    const b2d::BodyPtr top = game.balls().ballOf(0);
    ASSERT_TRUE(top);
    // It lies between the two pairs of doors, under the entrance.
    const b2Vec2 at = position(top);
    EXPECT_NEAR(at.x, 0, 0.06);
    EXPECT_LT(at.y, -0.95);
    EXPECT_GT(at.y, -1.35);
    EXPECT_FALSE(top->isTouching(*checked::body(game.level(), rain::kEntrance)));
    EXPECT_EQ(game.level().data->get("moves").asNumber(), 0);
    EXPECT_EQ(game.ai().stm, rain::kPlayer);
    EXPECT_EQ(game.ai().hand1, (Cards{4, 8, 12, 29}));
}

TEST(RainTable, AnIllegalCardIsLiftedBackByTheClawEveryTimeAndCostsNoTurn) {
    RainGame game(kOneStranger);
    // Slot 1 plays the eight of spades, so it is the lowest free slot when the ace comes back.
    ASSERT_TRUE(game.waitForTurn());
    game.tap(1);
    ASSERT_TRUE(game.waitForTurn());
    ASSERT_EQ(game.cardIn(1), -1);
    const Cards hand = game.ai().hand1;
    const int ply = game.ai().ply;
    int from = 4;
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE(attempt);
        game.harness->forget();
        game.tap(from);
        EXPECT_EQ(rain::pending(game.level(), rain::key::reject), 29);
        EXPECT_FALSE(rain::slotDrawer(game.level(), 2).input) << "input is off meanwhile";
        // The claw lifts the ball clear of the pit before it goes back into a slot.
        double highest = -10;
        ASSERT_TRUE(game.runUntil(
            [&] {
                const b2d::BodyPtr ball = game.balls().ballOf(29);
                if (ball) {
                    highest = std::max(highest, static_cast<double>(position(ball).y));
                }
                return game.playersTurn();
            },
            15));
        EXPECT_GT(highest, 0.5);
        EXPECT_EQ(game.cardIn(1), 29) << "back in the lowest free slot";
        EXPECT_EQ(game.ai().hand1, hand);
        EXPECT_EQ(game.ai().ply, ply);
        EXPECT_EQ(game.ai().stm, rain::kPlayer);
        const auto asked = tipsAsked(game);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front(), std::pair(std::string("rain.match"), 667.0));
        from = 1;
    }
}

TEST(RainTable, TheGoalTipPointsAtTheFirstLegalCardInHandOrderAndTheDrawTipAtTheFirstEmptySlot) {
    RainGame game(kOneStranger);
    ASSERT_TRUE(game.waitForTurn());
    game.harness->forget();
    game.level().event("hint");
    EXPECT_EQ(tipsAsked(game),
              (std::vector<std::pair<std::string, double>>{{"rain.goal", rain::slotBody(1)}}));
    // Slot 1 plays the eight; the first legal card in hand order is now the nine in slot 2,
    // not the card most recently received.
    game.tap(1);
    ASSERT_TRUE(game.waitForTurn());
    ASSERT_EQ(game.ai().hand1, (Cards{8, 12, 29}));
    game.harness->forget();
    game.level().event("hint");
    EXPECT_EQ(tipsAsked(game),
              (std::vector<std::pair<std::string, double>>{{"rain.goal", rain::slotBody(2)}}));
    // With no legal card the tip points at the first empty slot, the one the eight left.
    game.ai().top = 2;
    game.harness->forget();
    game.level().event("hint");
    EXPECT_EQ(game.ai().moves(), (Cards{}));
    EXPECT_EQ(tipsAsked(game),
              (std::vector<std::pair<std::string, double>>{{"rain.draw", rain::slotBody(1)}}));
}

TEST(RainTable, BinsDestroyCardBallsOnlyAndTheirIdsAreTakenAgain) {
    RainGame game(kOneStranger);
    ASSERT_TRUE(game.waitForTurn());
    Level& lvl = game.level();
    // A body that is no card, dropped down the chute, lands under the bin and stays.
    const b2d::BodyPtr stone = lvl.world->newBody("dynamic", 0, -1.6);
    stone->newCircle(0.1);
    lvl.world->setBodyID(lvl.world->nextID(), stone);
    // Card balls of either kind dropped into the bin of their side vanish.
    const b2d::Id id = lvl.world->nextID();
    const b2d::BodyPtr front = rain::createCard(lvl, 0, -1.6, 31, rain::Kind::fg);
    const b2d::BodyPtr back = rain::createCard(lvl, -1.4, 1.25, 30, rain::Kind::bg);
    game.harness->frames(90);
    EXPECT_FALSE(stone->isDestroyed());
    EXPECT_TRUE(front->isDestroyed());
    EXPECT_TRUE(back->isDestroyed());
    EXPECT_FALSE(game.balls().ballOf(31));
    EXPECT_FALSE(game.balls().ballOf(30));
    EXPECT_EQ(lvl.world->nextID(), id);
    EXPECT_EQ(lvl.world->getBodyID(rain::createCard(lvl, 1, 1, 31, rain::Kind::fg)), id);
}

TEST(RainTable, FrontAndBackBallsPassThroughEachOther) {
    RainGame game(kOneStranger);
    ASSERT_TRUE(game.waitForTurn());
    Level& lvl = game.level();
    const b2d::BodyPtr front = rain::createCard(lvl, -1.2, 0.9, 31, rain::Kind::fg);
    const b2d::BodyPtr back = rain::createCard(lvl, -1.2, 0.8, 30, rain::Kind::bg);
    for (int i = 0; i < 20; ++i) {
        game.harness->frame();
        ASSERT_FALSE(front->isTouching(*back)) << "frame " << i;
    }
}

TEST(RainTable, ABallForACardThatHasOneAndDestroyingAForeignBodyAreErrors) {
    RainGame game(kOneStranger);
    ASSERT_TRUE(game.waitForTurn());
    Level& lvl = game.level();
    EXPECT_THROW(rain::createCard(lvl, 1, 1, 4, rain::Kind::fg), GameError);
    EXPECT_THROW(rain::destroyCard(lvl, checked::body(lvl, 13)), GameError);
    // An occupied slot refuses a ball and keeps its own.
    EXPECT_FALSE(rain::attachSlot(lvl, 31, 2));
    EXPECT_EQ(game.cardIn(2), 8);
    EXPECT_FALSE(game.balls().ballOf(31));
}

// Whole games against the computer player with taps on random slots, played or not, legal or not:
// every game ends, the table is always back in the player's hands within seconds, and no card
// ball ever leaves the table.
TEST(RainTable, RandomGamesEndWithoutACardBallJammingOrEscaping) {
    for (std::uint64_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        LevelHarness::Config config;
        config.seed = seed;
        RainGame game(std::nullopt, config);
        std::mt19937 taps(static_cast<std::mt19937::result_type>(seed));
        int turns = 0;
        while (!game.over()) {
            ASSERT_TRUE(game.runUntil([&] { return game.playersTurn() || game.over(); }, 30))
                << "stuck after " << turns << " turns";
            for (const auto& [card, ball] : game.balls().bodies) {
                const b2Vec2 at = position(ball);
                ASSERT_LT(std::abs(at.x), 2.7) << rain::cardText(card);
                ASSERT_GT(at.y, -1.9) << rain::cardText(card);
                ASSERT_LT(at.y, 3.5) << rain::cardText(card);
            }
            if (!game.over()) {
                game.tap(std::uniform_int_distribution<int>(1, rain::kPlayerSlots)(taps));
                ++turns;
            }
            ASSERT_LT(turns, 300);
        }
        EXPECT_GT(turns, 0);
    }
}

} // namespace

} // namespace marbellow
