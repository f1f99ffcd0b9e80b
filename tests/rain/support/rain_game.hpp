#pragma once

// A card game on the real table through the level harness, with the deal chosen by the test: the
// shuffle is scripted so that the deck comes out as asked, and the computer player, with no more
// numbers queued, always plays its first legal card.

#include "lvl/scenes/rain/table.hpp"
#include "support/level_harness.hpp"
#include "support/scripted_random.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marbellow::test {

// The cards each side is dealt (in hand order), the top card and the cards drawn after the deal
// in the order they come; the rest of the deck follows in any order.
struct Deal {
    rain::Cards player;
    rain::Cards computer;
    rain::Card top = 0;
    rain::Cards draws;
};

// The scripted numbers that make the shuffle leave the deck in this order (first to last).
std::vector<std::int64_t> shuffleFor(const rain::Cards& deck);
// The deck order that deals as asked.
rain::Cards deckFor(const Deal& deal);

class RainGame {
  public:
    // Without a deal the harness's own seeded random source shuffles.
    explicit RainGame(const std::optional<Deal>& deal, LevelHarness::Config config = {});

    Level& level() const { return harness->level(); }
    rain::GameState& ai() const;
    rain::CardBalls& balls() const { return rain::cardBalls(level()); }
    double time() const { return harness->levelTime(); }

    // Frames until the condition holds; false when the seconds of level time ran out first.
    bool runUntil(const std::function<bool()>& done, double seconds);
    // The player may act: to move, input on, no card on its way or being taken back.
    bool playersTurn() const;
    bool waitForTurn(double seconds = 20);
    // A tap on the player's slot (1 to 10).
    void tap(int slot);
    // The card whose ball the slot holds, or -1.
    int cardIn(int slot) const;
    bool over() const { return rain::isOver(level()); }
    // The alerts shown, in order.
    const std::vector<std::string>& alerts() const { return *m_alerts; }

    std::unique_ptr<LevelHarness> harness;
    ScriptedRandom random;

  private:
    std::shared_ptr<std::vector<std::string>> m_alerts;
};

} // namespace marbellow::test
