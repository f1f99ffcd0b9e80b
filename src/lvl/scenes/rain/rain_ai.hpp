#pragma once

// The rules of the card game and its computer player: a deck of 32 cards, the two hands and the
// face-up top card. The sides move in turn, the player first; a move plays one card that matches
// the top card in suit or in rank, or draws one card from the deck, and the side that empties its
// hand wins. No physics, time or drawing: the scene builds one state per game and drives it.

#include "utils/pure/random_source.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace marbellow::rain {

// A card is a whole number 0 to 31: its suit is card mod 4, its rank card / 4, so cards 0 to 3
// are the four sevens and cards 28 to 31 the four aces.
using Card = int;
using Cards = std::vector<Card>;

constexpr int kDeckSize = 32;
constexpr int kPlayer = 0;
constexpr int kComputer = 1;

constexpr bool isCard(Card card) {
    return card >= 0 && card < kDeckSize;
}
constexpr int suit(Card card) {
    return card % 4;
}
constexpr int rank(Card card) {
    return card / 4;
}

// The rank letter and the suit letter: "7s" is card 0, "Ac" card 31. Throws GameError for a
// number that is no card.
std::string cardText(Card card);
// The texts of the cards without separators, or "-" for none.
std::string hpos(const Cards& cards);

// Where `inHand` found a card: its index in the hand (from 0) and that hand.
struct HandPlace {
    std::size_t index = 0;
    const Cards* hand = nullptr;
};

// Both hands, as `deal` leaves them.
struct Hands {
    const Cards& hand1;
    const Cards& hand2;
};

// One game, from the shuffled deck to the empty hand. Every card lies in exactly one of `deck`,
// `hand1`, `hand2` and `top`; the scene reads the fields and changes them only through the
// operations.
class GameState {
  public:
    // Shuffles a fresh deck; both hands are empty, the player is to move and no card is up. The
    // state keeps the source for the computer player's choices: it must outlive the state.
    explicit GameState(RandomSource& random);

    // The undealt cards: draws take the last, a top card covered by a play goes in at the front.
    Cards deck;
    // The player's hand (side 0) and the computer player's (side 1), in the order received.
    Cards hand1;
    Cards hand2;
    // The side to move; none once a hand has emptied.
    std::optional<int> stm = kPlayer;
    // Draws and plays made so far, the eight draws of the deal included.
    int ply = 0;
    // The face-up card of the pile; none before the deal.
    std::optional<Card> top;

    // Four cards to each side, one at a time from the player on, then the top card from the deck.
    // Throws GameError once the top card is up: a second deal would lose it.
    Hands deal();
    // Whether the card matches the top card in suit or in rank, whoever holds it. False before
    // the deal, once the game is over and for a number that is no card.
    bool legal(Card card) const;
    // The legal cards of the side to move, in hand order; none once the game is over.
    Cards moves() const;
    // The side to move takes the deck's last card and the turn passes; from an empty deck it
    // takes nothing and the turn passes all the same. The drawn cards, or none once the game is
    // over.
    std::optional<Cards> draw();
    // The side to move plays the card: it leaves the hand, the old top card goes to the front of
    // the deck and the turn passes, or the game ends when the hand is empty. False, and nothing
    // changes, when the game is over or the card is not legal or not in the mover's hand.
    bool play(Card card);
    // The card's place in the hand of `side` (by default the side to move; 1 is `hand2`, any
    // other side `hand1`); none when it is not there.
    std::optional<HandPlace> inHand(Card card, std::optional<int> side = std::nullopt) const;
    // The computer player's choice: a uniformly random card of the list (by default `moves()`),
    // asking the random source only when there are two or more; none for an empty list.
    std::optional<Card> randomMove();
    std::optional<Card> randomMove(const Cards& moves);
    // The first card of the list (by default `moves()`); none for an empty list.
    std::optional<Card> firstMove() const;
    static std::optional<Card> firstMove(const Cards& moves);
    // The player's hand, the computer player's hand, the top card and the deck, each in its text
    // form ("-" for none), joined by single spaces.
    std::string pos() const;

  private:
    Cards& moverHand();
    const Cards& handOf(std::optional<int> side) const;
    void passTurn();

    RandomSource* m_random;
};

} // namespace marbellow::rain
