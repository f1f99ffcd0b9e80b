/*
 * Turns card text into card numbers and builds games in play by filling in the state directly,
 * without a deal. The text functions reject anything that is not a rank letter and a suit letter,
 * so a typing mistake in a test shows up as an exception. A state can also be printed field by
 * field, which makes a failed comparison readable.
 */
#include "support/rain_positions.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace marbellow::test {

namespace {

constexpr std::string_view kRanks = "789TJQKA";
constexpr std::string_view kSuits = "shdc";

bool holds(const rain::Cards& cards, rain::Card card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

} // namespace

rain::Card card(std::string_view text) {
    const std::size_t rank = text.size() == 2 ? kRanks.find(text[0]) : std::string_view::npos;
    const std::size_t suit = text.size() == 2 ? kSuits.find(text[1]) : std::string_view::npos;
    if (rank == std::string_view::npos || suit == std::string_view::npos) {
        throw std::invalid_argument("not a card: " + std::string(text));
    }
    // The place of each letter is its value, so "Th" is 4 * 3 + 1 = 13.
    return static_cast<rain::Card>(4 * rank + suit);
}

rain::Cards cards(std::string_view text) {
    rain::Cards list;
    if (text == "-") {
        return list;
    }
    // A text of odd length leaves one letter at the end, which card() refuses.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        list.push_back(card(text.substr(i, 2)));
    }
    return list;
}

rain::GameState position(RandomSource& random, std::string_view hand1, std::string_view hand2,
                         std::string_view top, int stm) {
    // The constructor shuffles and so uses up scripted draws; script those meant for the test
    // after this call.
    rain::GameState game(random);
    game.hand1 = cards(hand1);
    game.hand2 = cards(hand2);
    game.top = card(top);
    game.stm = stm;
    game.ply = 8;
    game.deck.clear();
    for (rain::Card c = 0; c < rain::kDeckSize; ++c) {
        if (!holds(game.hand1, c) && !holds(game.hand2, c) && c != *game.top) {
            game.deck.push_back(c);
        }
    }
    return game;
}

std::ostream& operator<<(std::ostream& out, const Snapshot& snapshot) {
    out << "hands " << rain::hpos(snapshot.hand1) << " " << rain::hpos(snapshot.hand2) << ", top "
        << (snapshot.top ? rain::cardText(*snapshot.top) : "-") << ", deck "
        << rain::hpos(snapshot.deck) << ", stm ";
    if (snapshot.stm) {
        out << *snapshot.stm;
    } else {
        out << "none";
    }
    return out << ", ply " << snapshot.ply;
}

} // namespace marbellow::test
