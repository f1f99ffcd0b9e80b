// Thousands of whole games, both sides moving through the rules with seeded random sources: the
// player plays a random legal card or draws (sometimes while holding a legal card), the computer
// player plays its random choice or draws, and either side that is to move with ten cards and no
// legal card ends the game blocked, as the table does. After every move the 32 cards are each in
// one place, the turn has passed, `ply` has risen by one, and refused plays changed nothing.

#include "lvl/scenes/rain/rain_ai.hpp"
#include "platform/random.hpp"
#include "support/rain_positions.hpp"
#include "support/scripted_random.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace marbellow {

namespace {

using rain::Card;
using rain::Cards;
using rain::GameState;
using test::Snapshot;

constexpr std::size_t kFullHand = 10;
constexpr int kGames = 5000;
constexpr int kMoveLimit = 20000;

enum class Outcome { PlayerWon, ComputerWon, Blocked };

testing::AssertionResult everyCardOnce(const GameState& game) {
    std::array<int, rain::kDeckSize> seen{};
    auto count = [&seen](const Cards& cards) {
        for (Card c : cards) {
            ++seen.at(static_cast<std::size_t>(c));
        }
    };
    count(game.deck);
    count(game.hand1);
    count(game.hand2);
    if (game.top) {
        ++seen.at(static_cast<std::size_t>(*game.top));
    }
    for (std::size_t c = 0; c < seen.size(); ++c) {
        if (seen[c] != 1) {
            return testing::AssertionFailure()
                   << "card " << c << " lies in " << seen[c] << " places: " << game.pos();
        }
    }
    return testing::AssertionSuccess();
}

const Cards& handOf(const GameState& game, int side) {
    return side == rain::kComputer ? game.hand2 : game.hand1;
}

// A card the mover may not play: the top card, one of the other side's or an unmatched one of
// its own.
Card refusedCard(const GameState& game, int mover, platform::Random& policy) {
    Cards refused = {*game.top};
    for (Card c : handOf(game, 1 - mover)) {
        refused.push_back(c);
    }
    for (Card c : handOf(game, mover)) {
        if (!game.legal(c)) {
            refused.push_back(c);
        }
    }
    auto pick = policy.integer(0, static_cast<std::int64_t>(refused.size()) - 1);
    return refused[static_cast<std::size_t>(pick)];
}

// Plays one game to its end and returns how it ended; every check names the seed.
Outcome playGame(std::uint64_t seed) {
    test::ScriptedRandom random(seed);
    platform::SystemRandom policy(seed + 1'000'003);
    GameState game(random);
    game.deal();
    EXPECT_TRUE(everyCardOnce(game)) << "seed " << seed;

    for (int move = 0; game.stm; ++move) {
        if (move == kMoveLimit || testing::Test::HasFailure()) {
            ADD_FAILURE() << "seed " << seed << " stops after " << move << " moves: " << game.pos();
            return Outcome::Blocked;
        }
        const int mover = *game.stm;
        const Snapshot before(game);

        EXPECT_FALSE(game.play(refusedCard(game, mover, policy))) << "seed " << seed;
        EXPECT_EQ(Snapshot(game), before) << "seed " << seed;

        const Cards& hand = handOf(game, mover);
        const Cards moves = game.moves();
        const bool full = hand.size() >= kFullHand;
        const bool drawsAnyway = mover == rain::kPlayer && !full && policy.real() < 0.2;
        const std::optional<Card> choice = drawsAnyway ? std::nullopt : game.randomMove(moves);
        if (choice) {
            EXPECT_TRUE(std::find(moves.begin(), moves.end(), *choice) != moves.end());
            EXPECT_TRUE(game.play(*choice)) << "seed " << seed;
            EXPECT_EQ(game.top, *choice);
            EXPECT_EQ(game.deck.front(), *before.top);
            const Cards& handBefore = mover == rain::kComputer ? before.hand2 : before.hand1;
            EXPECT_EQ(hand.size() + 1, handBefore.size());
        } else if (!full) {
            EXPECT_GE(game.deck.size(), 12u) << "seed " << seed;
            const std::optional<Cards> drawn = game.draw();
            EXPECT_EQ(drawn, Cards{before.deck.back()}) << "seed " << seed;
            EXPECT_EQ(hand.back(), before.deck.back());
        } else {
            EXPECT_TRUE(moves.empty());
            return Outcome::Blocked;
        }

        EXPECT_EQ(game.ply, before.ply + 1) << "seed " << seed;
        EXPECT_TRUE(everyCardOnce(game)) << "seed " << seed;
        if (hand.empty()) {
            EXPECT_EQ(game.stm, std::nullopt) << "seed " << seed;
        } else {
            EXPECT_EQ(game.stm, 1 - mover) << "seed " << seed;
        }
    }
    EXPECT_NE(game.hand1.empty(), game.hand2.empty()) << "seed " << seed;
    return game.hand1.empty() ? Outcome::PlayerWon : Outcome::ComputerWon;
}

TEST(RainGames, RandomGamesEndInAWinALossOrABlockWithoutAnIllegalState) {
    int outcomes[3] = {};
    for (std::uint64_t seed = 1; seed <= kGames; ++seed) {
        ++outcomes[static_cast<int>(playGame(seed))];
        if (testing::Test::HasFailure()) {
            return;
        }
    }
    EXPECT_GT(outcomes[static_cast<int>(Outcome::PlayerWon)], 0);
    EXPECT_GT(outcomes[static_cast<int>(Outcome::ComputerWon)], 0);
    EXPECT_GT(outcomes[static_cast<int>(Outcome::Blocked)], 0);
}

} // namespace

} // namespace marbellow
