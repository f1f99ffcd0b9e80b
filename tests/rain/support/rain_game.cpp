/*
 * Turns a wanted deal into the numbers that make the game's own shuffle produce it, then plays the
 * scene through the harness. The constructor goes from deal to deck order to scripted picks; after
 * that, the helpers step frames, tap slots and read the state back. Calls that need the game state
 * work only once the scene's first step has dealt.
 */
#include "support/rain_game.hpp"

#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "obj/interactive/drawer.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <box2d/box2d.h>
#include <numeric>

namespace marbellow::test {

// Replays the shuffle from the last position down, recording the 1-based swap partner that brings
// the wanted card to position i. If card 4 is wanted last, the first pick is 5. The deck must hold
// kDeckSize cards.
std::vector<std::int64_t> shuffleFor(const rain::Cards& deck) {
    rain::Cards current(rain::kDeckSize);
    std::iota(current.begin(), current.end(), 0);
    std::vector<std::int64_t> picks;
    for (std::size_t i = current.size(); i >= 1; --i) {
        const auto at = std::find(current.begin(), current.end(), deck[i - 1]);
        const auto j = static_cast<std::size_t>(at - current.begin()) + 1;
        // Positions above i are already settled, so finding the card there means it was used
        // before.
        if (j > i) {
            throw GameError("the deck lists a card twice");
        }
        std::swap(current[i - 1], current[j - 1]);
        picks.push_back(static_cast<std::int64_t>(j));
    }
    return picks;
}

rain::Cards deckFor(const Deal& deal) {
    // Taken from the end: the player's and the computer's cards in turn, the top card, the draws.
    rain::Cards taken;
    for (std::size_t i = 0; i < 4; ++i) {
        // With player 4, 8 and computer 21, 22 the order taken begins 4, 21, 8, 22; at() throws if
        // a hand has fewer than four cards.
        taken.push_back(deal.player.at(i));
        taken.push_back(deal.computer.at(i));
    }
    taken.push_back(deal.top);
    taken.insert(taken.end(), deal.draws.begin(), deal.draws.end());
    rain::Cards deck;
    for (rain::Card card = 0; card < rain::kDeckSize; ++card) {
        if (std::find(taken.begin(), taken.end(), card) == taken.end()) {
            deck.push_back(card);
        }
    }
    // Reversed, because the first card taken has to be the last in the deck.
    deck.insert(deck.end(), taken.rbegin(), taken.rend());
    return deck;
}

RainGame::RainGame(const std::optional<Deal>& deal, LevelHarness::Config config)
    : harness(std::make_unique<LevelHarness>(config)),
      m_alerts(std::make_shared<std::vector<std::string>>()) {
    if (deal) {
        for (std::int64_t pick : shuffleFor(deckFor(*deal))) {
            random.integers.push_back(pick);
        }
    }
    GameServices& services = harness->runtime.game->services;
    // The earlier handler is still called, and the text is logged before it is moved away.
    services.alert = [alerts = m_alerts, shown = services.alert](std::string text, double seconds) {
        alerts->push_back(text);
        if (shown) {
            shown(std::move(text), seconds);
        }
    };
    harness->setDrawing(false);
    harness->start("rain");
    if (deal) {
        // Installing the source after start is early enough, as the shuffle waits for the first
        // step.
        services.media.random = &random;
    }
}

rain::GameState& RainGame::ai() const {
    rain::GameState* state = rain::game(level());
    if (!state) {
        throw GameError("the card game has not begun");
    }
    return *state;
}

// The condition is tested before the clock, so one that already holds succeeds without running a
// frame.
bool RainGame::runUntil(const std::function<bool()>& done, double seconds) {
    const double end = time() + seconds;
    while (!done()) {
        if (time() >= end) {
            return false;
        }
        harness->frame();
    }
    return true;
}

bool RainGame::playersTurn() const {
    const Level& lvl = level();
    // Testing the game first keeps ai() from throwing before the deal.
    return rain::game(lvl) && ai().stm == rain::kPlayer && rain::slotDrawer(lvl, 1).input &&
           !rain::pending(lvl, rain::key::serve) && !rain::pending(lvl, rain::key::accept) &&
           !rain::pending(lvl, rain::key::reject);
}

bool RainGame::waitForTurn(double seconds) {
    return runUntil([this] { return playersTurn(); }, seconds);
}

void RainGame::tap(int slot) {
    const b2Vec2 at = checked::body(level(), rain::slotBody(slot))->raw()->GetPosition();
    harness->press(at.x, at.y);
    // The press needs a frame of its own before the release for the scene to see both.
    harness->frame();
    harness->release(at.x, at.y);
    harness->frame();
}

int RainGame::cardIn(int slot) const {
    const b2d::BodyPtr ball = rain::slotDrawer(level(), slot).getAttached();
    const std::optional<rain::Card> card = ball ? balls().cardOf(*ball) : std::nullopt;
    // Card 0 is a real card, so -1 marks an empty slot or a ball that is no card.
    return card ? *card : -1;
}

} // namespace marbellow::test
