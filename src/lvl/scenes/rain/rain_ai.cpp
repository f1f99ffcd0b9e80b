/*
 * Keeps the card game's state by moving cards between the deck, the two hands and the top. Once
 * dealt, a game changes through draw and play, which act for the side in stm and then pass the
 * turn; the deal itself is a run of draws followed by a top card. Cards are drawn from the deck's
 * back and covered ones return at its front, so they come round again last. An empty stm means the
 * game is over.
 */
#include "lvl/scenes/rain/rain_ai.hpp"

#include "utils/pure/error.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

namespace marbellow::rain {

namespace {

constexpr std::string_view kRankLetters = "789TJQKA";
constexpr std::string_view kSuitLetters = "shdc";
constexpr int kDealtPerSide = 4;

// Swaps every position, from the last down to the first, with one drawn from the whole deck.
Cards shuffledDeck(RandomSource& random) {
    Cards deck(kDeckSize);
    for (int card = 0; card < kDeckSize; ++card) {
        deck[static_cast<std::size_t>(card)] = card;
    }
    // Positions count from 1 here, so that the unsigned index can end the loop at 0.
    for (std::size_t i = deck.size(); i >= 1; --i) {
        auto j = static_cast<std::size_t>(random.integer(1, kDeckSize));
        std::swap(deck[i - 1], deck[j - 1]);
    }
    return deck;
}

} // namespace

std::string cardText(Card card) {
    if (!isCard(card)) {
        throw GameError("no such card: " + std::to_string(card));
    }
    // Card 14 has rank 3 and suit 2, so its text is Td.
    return {kRankLetters[static_cast<std::size_t>(rank(card))],
            kSuitLetters[static_cast<std::size_t>(suit(card))]};
}

std::string hpos(const Cards& cards) {
    if (cards.empty()) {
        return "-";
    }
    std::string text;
    for (Card card : cards) {
        text += cardText(card);
    }
    return text;
}

GameState::GameState(RandomSource& random) : deck(shuffledDeck(random)), m_random(&random) {}

Hands GameState::deal() {
    if (top) {
        throw GameError("the cards of this game are dealt already");
    }
    // Each draw passes the turn, so the eight cards alternate between the sides and the player is
    // to move again afterwards.
    for (int n = 0; n < 2 * kDealtPerSide; ++n) {
        draw();
    }
    if (!deck.empty()) {
        top = deck.back();
        deck.pop_back();
    }
    // These are references to the hands themselves and change with them as the game goes on.
    return {hand1, hand2};
}

bool GameState::legal(Card card) const {
    if (!stm || !top || !isCard(card)) {
        return false;
    }
    return suit(card) == suit(*top) || rank(card) == rank(*top);
}

Cards GameState::moves() const {
    Cards legalCards;
    if (!stm) {
        return legalCards;
    }
    const Cards& hand = handOf(stm);
    std::copy_if(hand.begin(), hand.end(), std::back_inserter(legalCards),
                 [this](Card card) { return legal(card); });
    return legalCards;
}

std::optional<Cards> GameState::draw() {
    if (!stm) {
        return std::nullopt;
    }
    Cards drawn;
    if (!deck.empty()) {
        drawn.push_back(deck.back());
        deck.pop_back();
        moverHand().push_back(drawn.back());
    }
    ++ply;
    passTurn();
    return drawn;
}

bool GameState::play(Card card) {
    if (!stm || !legal(card)) {
        return false;
    }
    // The legal check does not ask who holds the card, so the mover's hand is searched before
    // anything changes.
    const std::optional<HandPlace> place = inHand(card);
    if (!place) {
        return false;
    }
    // Taken before the turn passes, since moverHand would then give the other side's hand. The
    // hand tested for empty below is thus the mover's, and the reset replaces the turn just
    // passed.
    Cards& hand = moverHand();
    hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(place->index));
    ++ply;
    passTurn();
    if (hand.empty()) {
        stm.reset();
    }
    deck.insert(deck.begin(), *top);
    top = card;
    return true;
}

std::optional<HandPlace> GameState::inHand(Card card, std::optional<int> side) const {
    const Cards& hand = handOf(side ? side : stm);
    auto found = std::find(hand.begin(), hand.end(), card);
    if (found == hand.end()) {
        return std::nullopt;
    }
    return HandPlace{static_cast<std::size_t>(found - hand.begin()), &hand};
}

std::optional<Card> GameState::randomMove() {
    return randomMove(moves());
}

std::optional<Card> GameState::randomMove(const Cards& moves) {
    if (moves.size() < 2) {
        return firstMove(moves);
    }
    // The source counts from 1 to the size, hence the step down by one for the index.
    auto k = m_random->integer(1, static_cast<std::int64_t>(moves.size()));
    return moves[static_cast<std::size_t>(k - 1)];
}

std::optional<Card> GameState::firstMove() const {
    return firstMove(moves());
}

std::optional<Card> GameState::firstMove(const Cards& moves) {
    if (moves.empty()) {
        return std::nullopt;
    }
    return moves.front();
}

std::string GameState::pos() const {
    return hpos(hand1) + " " + hpos(hand2) + " " + (top ? cardText(*top) : "-") + " " + hpos(deck);
}

Cards& GameState::moverHand() {
    return stm == kComputer ? hand2 : hand1;
}

const Cards& GameState::handOf(std::optional<int> side) const {
    return side == kComputer ? hand2 : hand1;
}

// Swaps 0 and 1; stm must hold a side.
void GameState::passTurn() {
    stm = 1 - *stm;
}

} // namespace marbellow::rain
