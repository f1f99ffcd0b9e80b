#pragma once

// Positions of the card game written in its text form, and the whole state of a game as one
// value that tests compare before and after a call.

#include "lvl/scenes/rain/rain_ai.hpp"

#include <optional>
#include <ostream>
#include <string_view>

namespace marbellow::test {

// The card of a text such as "Th" (rank letter, suit letter).
rain::Card card(std::string_view text);
// The cards of a text such as "AhTs9h", or of "-".
rain::Cards cards(std::string_view text);

// A game in play: the hands and the top card as given, the side to move, `ply` 8 as after the
// deal, and the other cards in the deck in ascending order.
rain::GameState position(RandomSource& random, std::string_view hand1, std::string_view hand2,
                         std::string_view top, int stm = rain::kPlayer);

// Every field of a game state.
struct Snapshot {
    rain::Cards deck, hand1, hand2;
    std::optional<int> stm;
    int ply = 0;
    std::optional<rain::Card> top;

    explicit Snapshot(const rain::GameState& game)
        : deck(game.deck), hand1(game.hand1), hand2(game.hand2), stm(game.stm), ply(game.ply),
          top(game.top) {}
    bool operator==(const Snapshot&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Snapshot& snapshot);

} // namespace marbellow::test
