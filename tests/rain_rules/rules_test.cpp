// The rules of the card game: the text form of cards, the shuffle, the deal, legal plays by suit
// and by rank, draws, plays and the calls that are refused, the end of a game and the computer
// player's choice, each driven through a game state over a scripted random source.

#include "lvl/scenes/rain/rain_ai.hpp"
#include "support/rain_positions.hpp"
#include "support/scripted_random.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace marbellow {

namespace {

using rain::Card;
using rain::Cards;
using rain::GameState;
using test::card;
using test::cards;
using test::position;
using test::Snapshot;

// Both ends count, so range(0, 31) gives 32 cards and range(5, 5) gives one. `last` must not fall
// below `first - 1`, because a negative size would become a huge one in the cast.
Cards range(Card first, Card last) {
    Cards list(static_cast<std::size_t>(last - first + 1));
    std::iota(list.begin(), list.end(), first);
    return list;
}

TEST(RainCards, TextFormNamesRankThenSuitForEveryCard) {
    // A card's number is 4 times its rank plus its suit, with ranks in the order 7 8 9 T J Q K A
    // and suits in the order s h d c. So 13 is 4 * 3 + 1, which is Th, and 31 is 4 * 7 + 3, which
    // is Ac.
    EXPECT_EQ(rain::hpos(range(0, 31)), "7s7h7d7c8s8h8d8c9s9h9d9cTsThTdTcJsJhJdJcQsQhQdQcKsKhKdKc"
                                        "AsAhAdAc");
    EXPECT_EQ(rain::hpos({}), "-");
    EXPECT_EQ(rain::hpos({31, 0, 13}), "Ac7sTh");
}

TEST(RainCards, TextOfANumberThatIsNoCardIsAnError) {
    // -1 and 32 lie just outside the valid numbers 0 to 31, and 40 lies well beyond them. The
    // failure line is reached only if no exception came.
    for (Card number : {-1, 32, 40}) {
        try {
            rain::cardText(number);
            ADD_FAILURE() << number << " was written as a card";
        } catch (const GameError& error) {
            EXPECT_EQ(std::string(error.what()), "no such card: " + std::to_string(number));
        }
    }
}

TEST(RainShuffle, SwapsEveryPositionFromTheLastDownWithOneOfTheWholeDeck) {
    struct Case {
        const char* what;
        std::deque<std::int64_t> draws;
        Cards deck;
    };
    // Filling through reverse iterators puts 1 at the back and 32 at the front. The first draw,
    // for position 32, is then 32, the next is 31, and so on down, which leaves the deck sorted.
    std::deque<std::int64_t> descending(32);
    std::iota(descending.rbegin(), descending.rend(), 1);
    // Swapping with the first position each time: 0 goes to position 32 and 31 comes to the front,
    // then 31 goes to position 31 and 30 comes to the front. At the end the deck reads 1, 2, ...,
    // 31, 0.
    Cards rotated = range(1, 31);
    rotated.push_back(0);
    // The draw of 5 swaps cards 31 and 4, giving 0, 1, 2, 3, 31, 5, ..., 30, 4. Swapping the other
    // positions with the first then moves 0 behind 30 and shifts the rest forward by one, while 4
    // stays last.
    Cards fifthFirst = {1, 2, 3, 31};
    for (Card c : range(5, 30)) {
        fifthFirst.push_back(c);
    }
    fifthFirst.insert(fifthFirst.end(), {0, 4});
    // With 32 drawn each time, position 31 gets card 31 and leaves 30 at the end, then position 30
    // gets 30 and leaves 29, until 0 is last. A draw limited to the positions not yet visited
    // would leave the deck sorted instead.
    const Case cases[] = {
        {"each position with itself", descending, range(0, 31)},
        {"always the first position", {}, rotated},
        {"always the last position, drawn from the whole deck", std::deque<std::int64_t>(32, 32),
         rotated},
        {"the last with the fifth, then always the first", {5}, fifthFirst},
    };
    for (const Case& c : cases) {
        test::ScriptedRandom random;
        // The constructor shuffles, so the draws must be in place before the state is made.
        random.integers = c.draws;
        EXPECT_EQ(GameState(random).deck, c.deck) << c.what;
    }
}

TEST(RainShuffle, FreshStateHoldsEveryCardOnceInTheDeckBeforeTheDeal) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        test::ScriptedRandom random(seed);
        GameState game(random);
        // Sorting a copy makes the check independent of the shuffled order: one lost or doubled
        // card breaks the equality with 0 to 31.
        Cards sorted = game.deck;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, range(0, 31)) << "seed " << seed;
        EXPECT_TRUE(game.hand1.empty() && game.hand2.empty());
        EXPECT_EQ(game.stm, rain::kPlayer);
        EXPECT_EQ(game.ply, 0);
        EXPECT_EQ(game.top, std::nullopt);
    }
}

TEST(RainDeal, ServesTheSidesInTurnFromTheEndThenTurnsUpTheTopCard) {
    test::ScriptedRandom random; // the deck comes out as 1, 2, ..., 31, 0
    GameState game(random);
    // The fields are the first hand, the second hand, the top card and the deck, with "-" standing
    // for an empty one.
    EXPECT_EQ(game.pos(), "- - - 7h7d7c8s8h8d8c9s9h9d9cTsThTdTcJsJhJdJcQsQhQdQcKsKhKdKcAsAhAdAc7s");
    const rain::Hands hands = game.deal();
    // Cards leave from the back of 1, ..., 31, 0: 0 to the player, 31 to the computer, 30 to the
    // player, down to 25. The ninth card, 24, is turned up as the top.
    EXPECT_EQ(game.hand1, (Cards{0, 30, 28, 26}));
    EXPECT_EQ(game.hand2, (Cards{31, 29, 27, 25}));
    // Equal addresses show that the result refers to the game's own hands, so a later change to a
    // hand is visible through it.
    EXPECT_EQ(&hands.hand1, &game.hand1);
    EXPECT_EQ(&hands.hand2, &game.hand2);
    EXPECT_EQ(game.top, 24);
    EXPECT_EQ(game.deck, range(1, 23));
    // Each of the eight cards served counts as one ply. Turning up the top card does not, and the
    // even number brings the turn back to the player.
    EXPECT_EQ(game.ply, 8);
    EXPECT_EQ(game.stm, rain::kPlayer);
    EXPECT_EQ(game.pos(), "7sAdAsKd AcAhKcKh Ks 7h7d7c8s8h8d8c9s9h9d9cTsThTdTcJsJhJdJcQsQhQdQc");
}

TEST(RainDeal, ASecondDealIsAnErrorAndLosesNoCard) {
    test::ScriptedRandom random;
    GameState game(random);
    game.deal();
    // Taken after the first deal, so the comparison shows that the refusal comes before any card
    // is moved.
    const Snapshot dealt(game);
    EXPECT_THROW(game.deal(), GameError);
    EXPECT_EQ(Snapshot(game), dealt);
}

TEST(RainLegal, MatchesTheTopCardBySuitOrByRank) {
    struct Case {
        const char* top;
        const char* candidate;
        bool legal;
    };
    // Legality depends on the two cards alone. Th on Th is therefore legal here although no hand
    // holds it, and it is up to play() to check who has the card.
    const Case cases[] = {
        {"Th", "Jh", true},  {"Th", "7h", true},  {"Th", "Ah", true},  {"Th", "Ts", true},
        {"Th", "Td", true},  {"Th", "Tc", true},  {"Th", "Th", true},  {"Th", "7s", false},
        {"Th", "Js", false}, {"Th", "9d", false}, {"Th", "Ac", false}, {"7s", "As", true},
        {"7s", "7c", true},  {"7s", "8h", false}, {"Ac", "7c", true},  {"Ac", "As", true},
        {"Ac", "Kd", false}, {"Ac", "7s", false},
    };
    test::ScriptedRandom random;
    for (const Case& c : cases) {
        GameState game = position(random, "-", "-", c.top);
        EXPECT_EQ(game.legal(card(c.candidate)), c.legal) << c.candidate << " on " << c.top;
    }
    GameState game = position(random, "-", "-", "Th");
    // 33 and 45 leave the remainder 1 when divided by 4, just as Th (13) does, so a suit
    // comparison alone would accept them. The range has to be checked as well.
    for (Card number : {-1, 32, 33, 45}) {
        EXPECT_FALSE(game.legal(number)) << number;
    }
}

TEST(RainLegal, NothingIsLegalBeforeTheDeal) {
    test::ScriptedRandom random;
    GameState game(random);
    // Two draws give each side one card and return the turn to the player, while no top card is
    // turned up yet. The player thus holds a card and has the move, and only the missing top makes
    // it illegal.
    game.draw();
    game.draw();
    ASSERT_EQ(game.hand1.size(), 1u);
    ASSERT_EQ(game.stm, rain::kPlayer);
    EXPECT_FALSE(game.legal(game.hand1[0]));
    EXPECT_TRUE(game.moves().empty());
    const Snapshot before(game);
    EXPECT_FALSE(game.play(game.hand1[0]));
    EXPECT_EQ(Snapshot(game), before);
}

TEST(RainMoves, ListsTheMoversLegalCardsInHandOrder) {
    test::ScriptedRandom random;
    GameState game = position(random, "Ah7sTsKd9hTc", "QcJh8dTd", "Th");
    // Ah and 9h match by suit, Ts and Tc by rank. 9h stands between the two tens because the
    // hand's order is kept.
    EXPECT_EQ(game.moves(), cards("AhTs9hTc"));
    // Changing the side to move is enough to switch the list to the second hand, since nothing is
    // cached from the call before.
    game.stm = rain::kComputer;
    EXPECT_EQ(game.moves(), cards("JhTd"));
    game = position(random, "7sKd", "Jh", "Th");
    EXPECT_TRUE(game.moves().empty());
}

TEST(RainDraw, TheMoverTakesTheDecksLastCardEvenWithAPlayableCard) {
    test::ScriptedRandom random;
    GameState game = position(random, "Ah7s", "QcJh", "Th");
    // Without this the draw could be a forced one, and the test would not show that drawing is
    // open to a side that can play.
    ASSERT_FALSE(game.moves().empty());
    Snapshot expected(game);
    // Both cards are read before the first draw, because each draw shortens the deck.
    const Card last = game.deck.back();
    const Card nextToLast = game.deck[game.deck.size() - 2];

    EXPECT_EQ(game.draw(), Cards{last});
    expected.deck.pop_back();
    expected.hand1.push_back(last);
    expected.stm = rain::kComputer;
    expected.ply = 9;
    EXPECT_EQ(Snapshot(game), expected);

    EXPECT_EQ(game.draw(), Cards{nextToLast});
    expected.deck.pop_back();
    expected.hand2.push_back(nextToLast);
    expected.stm = rain::kPlayer;
    expected.ply = 10;
    EXPECT_EQ(Snapshot(game), expected);
}

TEST(RainDraw, AnEmptyDeckGivesNoCardAndPassesTheTurn) {
    test::ScriptedRandom random;
    // An empty list means that there was nothing to take, which differs from the missing value
    // that draw() gives once the game is over. The turn still passes and the ply still counts.
    for (int side : {rain::kPlayer, rain::kComputer}) {
        GameState game = position(random, "Ah7s", "QcJh", "Th", side);
        game.deck.clear();
        Snapshot expected(game);
        EXPECT_EQ(game.draw(), Cards{});
        // This relies on the two sides being numbered 0 and 1.
        expected.stm = 1 - side;
        expected.ply = 9;
        EXPECT_EQ(Snapshot(game), expected) << "side " << side;
    }
}

TEST(RainPlay, TheCardBecomesTheTopAndTheCoveredCardGoesToTheFrontOfTheDeck) {
    test::ScriptedRandom random;
    GameState game = position(random, "Ah7sTsKd9hTc", "QcJs8d", "Th");
    Snapshot expected(game);

    EXPECT_TRUE(game.play(card("Ts")));
    expected.hand1 = cards("Ah7sKd9hTc");
    // Draws take from the back, so a covered card put at the front is drawn only after all the
    // cards already in the deck.
    expected.deck.insert(expected.deck.begin(), card("Th"));
    expected.top = card("Ts");
    expected.stm = rain::kComputer;
    expected.ply = 9;
    EXPECT_EQ(Snapshot(game), expected);

    EXPECT_TRUE(game.play(card("Js")));
    expected.hand2 = cards("Qc8d");
    expected.deck.insert(expected.deck.begin(), card("Ts"));
    expected.top = card("Js");
    expected.stm = rain::kPlayer;
    expected.ply = 10;
    EXPECT_EQ(Snapshot(game), expected);
}

TEST(RainPlay, RefusedPlaysChangeNothingAndKeepTheTurn) {
    struct Case {
        const char* what;
        int stm;
        Card card;
    };
    // Each row fails for one reason: the card is not in the mover's hand, it does not match Th, or
    // it is no card. The first three rows and Td do match the top, so a check of legality without
    // one of the hand would let them through.
    const Case cases[] = {
        {"the top card itself", rain::kPlayer, card("Th")},
        {"a legal card of the other side's hand", rain::kPlayer, card("Jh")},
        {"a legal card of the player's hand on the computer's move", rain::kComputer, card("Ah")},
        {"an unmatched card of the mover's hand", rain::kPlayer, card("7s")},
        {"an unmatched card of the computer's hand", rain::kComputer, card("Qc")},
        {"a legal card still in the deck", rain::kPlayer, card("Td")},
        {"a number that is no card", rain::kPlayer, 33},
    };
    test::ScriptedRandom random;
    for (const Case& c : cases) {
        GameState game = position(random, "Ah7sTsKd", "QcJh8d", "Th", c.stm);
        // A new position for each row keeps a wrongly accepted play from spoiling the rows after
        // it.
        const Snapshot before(game);
        EXPECT_FALSE(game.play(c.card)) << c.what;
        EXPECT_EQ(Snapshot(game), before) << c.what;
    }
}

TEST(RainPlay, EmptyingAHandEndsTheGameAtOnceAndEveryCallAfterIsRefused) {
    struct Case {
        int stm;
        const char* hand1;
        const char* hand2;
        const char* winning;
    };
    const Case cases[] = {
        {rain::kPlayer, "Ah", "QcJh8d", "Ah"},
        {rain::kComputer, "Ah7s", "Jh", "Jh"},
    };
    test::ScriptedRandom random;
    for (const Case& c : cases) {
        GameState game = position(random, c.hand1, c.hand2, "Th", c.stm);
        ASSERT_TRUE(game.play(card(c.winning))) << c.winning;
        // A missing side to move is what marks the game as over. The turn does not go to the other
        // side, though the ply is counted.
        EXPECT_EQ(game.stm, std::nullopt);
        EXPECT_TRUE((c.stm == rain::kPlayer ? game.hand1 : game.hand2).empty());
        EXPECT_EQ(game.top, card(c.winning));
        EXPECT_EQ(game.ply, 9);
        EXPECT_EQ(game.deck.front(), card("Th"));

        const Snapshot over(game);
        // Going through the whole deck includes the cards left in the loser's hand and those that
        // match the new top, so a refusal can come only from the end of the game.
        for (Card any = 0; any < rain::kDeckSize; ++any) {
            EXPECT_FALSE(game.legal(any)) << any;
            EXPECT_FALSE(game.play(any)) << any;
        }
        EXPECT_TRUE(game.moves().empty());
        EXPECT_EQ(game.draw(), std::nullopt);
        EXPECT_EQ(game.randomMove(), std::nullopt);
        EXPECT_EQ(Snapshot(game), over);
    }
}

TEST(RainInHand, FindsTheCardInTheHandOfTheSideAskedOrOfTheMover) {
    struct Case {
        std::optional<int> stm;
        const char* card;
        std::optional<int> side;
        std::optional<std::size_t> index;
        bool inHand2;
    };
    // With no side given, the mover's hand is searched. Side 1 means the second hand, while 0 and
    // even 5 mean the first, which is also searched when nobody is to move. Indexes count from
    // zero, so Ts in Ah7sTsKd is at 2.
    const Case cases[] = {
        {rain::kPlayer, "Ts", std::nullopt, 2, false},
        {rain::kPlayer, "Jh", std::nullopt, std::nullopt, false},
        {rain::kPlayer, "Jh", 1, 1, true},
        {rain::kComputer, "Jh", std::nullopt, 1, true},
        {rain::kComputer, "7s", 0, 1, false},
        {rain::kComputer, "7s", 5, 1, false},
        {rain::kComputer, "7s", std::nullopt, std::nullopt, false},
        {rain::kComputer, "Th", 1, std::nullopt, false},
        {std::nullopt, "7s", std::nullopt, 1, false},
    };
    test::ScriptedRandom random;
    for (const Case& c : cases) {
        GameState game = position(random, "Ah7sTsKd", "QcJh8d", "Th");
        // Set afterwards because position() takes a plain number and cannot express a finished
        // game.
        game.stm = c.stm;
        const std::optional<rain::HandPlace> place = game.inHand(card(c.card), c.side);
        // Stopping here on a mismatch keeps the lines below from reading an index that the row
        // does not have.
        ASSERT_EQ(place.has_value(), c.index.has_value()) << c.card;
        if (place) {
            EXPECT_EQ(place->index, *c.index) << c.card;
            EXPECT_EQ(place->hand, c.inHand2 ? &game.hand2 : &game.hand1) << c.card;
        }
    }
}

TEST(RainComputerPlayer, PicksTheKthCardOfTheListAskingOnlyWhenThereIsAChoice) {
    struct Case {
        Cards list;
        std::deque<std::int64_t> draws;
        std::optional<Card> choice;
        std::size_t drawsLeft;
    };
    // Draws count from one: 2 picks 9 out of 5, 9, 14, and 99 ends at the last card. For a list of
    // none or one the scripted draw must still be there afterwards.
    const Case cases[] = {
        {{}, {2}, std::nullopt, 1}, {{5}, {2}, 5, 1},         {{5, 9, 14}, {1}, 5, 0},
        {{5, 9, 14}, {2}, 9, 0},    {{5, 9, 14}, {3}, 14, 0}, {{5, 9, 14}, {99}, 14, 0},
    };
    for (const Case& c : cases) {
        test::ScriptedRandom random;
        GameState game(random);
        // Filled only after the game is made, because the shuffle in its constructor would use up
        // the draws.
        random.integers = c.draws;
        EXPECT_EQ(game.randomMove(c.list), c.choice) << rain::hpos(c.list);
        EXPECT_EQ(random.integers.size(), c.drawsLeft) << rain::hpos(c.list);
    }
}

TEST(RainComputerPlayer, ChoosesAmongTheMoversLegalCardsByDefault) {
    test::ScriptedRandom random;
    GameState game = position(random, "Ah", "QcJh8dTdKh", "Th", rain::kComputer);
    // The computer's cards that match Th are Jh, Td and Kh, in that order, so a draw of 3 gives
    // Kh.
    random.integers = {3};
    EXPECT_EQ(game.randomMove(), card("Kh"));
    EXPECT_EQ(game.firstMove(), card("Jh"));
    // With a list given, its first card is returned without a look at any top card; Qc would not
    // be legal on Th.
    EXPECT_EQ(GameState::firstMove(cards("Qc8d")), card("Qc"));
    EXPECT_EQ(GameState::firstMove({}), std::nullopt);
    // Neither card matches Th, so both choices are empty and the scripted draw stays unused.
    game.hand2 = cards("Qc8d");
    random.integers = {1};
    EXPECT_EQ(game.randomMove(), std::nullopt);
    EXPECT_EQ(game.firstMove(), std::nullopt);
    EXPECT_EQ(random.integers.size(), 1u);
}

TEST(RainPosition, WritesBothHandsTheTopAndTheDeck) {
    test::ScriptedRandom random;
    GameState game = position(random, "Ah7s", "-", "Th");
    // Replacing the deck keeps the expected text short; pos() writes what the fields hold and does
    // not ask for all 32 cards.
    game.deck = cards("Qc8d");
    EXPECT_EQ(game.pos(), "Ah7s - Th Qc8d");
    game.deck.clear();
    game.hand2 = cards("Kd");
    EXPECT_EQ(game.pos(), "Ah7s Kd Th -");
}

} // namespace

} // namespace marbellow
