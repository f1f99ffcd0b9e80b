#pragma once

// The card game's table: card balls, the slots that hold them, the claw that serves cards onto the
// pile and takes illegal ones back, the pile entrance's two pairs of doors and the two bins. All
// its state is per game and lives in the level data, so a reload starts from an empty table.

#include "core/level/level.hpp"
#include "lvl/scenes/rain/rain_ai.hpp"

#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace marbellow::obj {
class Drawer;
}

namespace marbellow::rain {

// The level-data keys of one game.
namespace key {
inline constexpr std::string_view moves = "moves";
inline constexpr std::string_view cards = "cards";
inline constexpr std::string_view over = "over";
inline constexpr std::string_view ai = "ai";
inline constexpr std::string_view serve = "serve";
inline constexpr std::string_view accept = "accept";
inline constexpr std::string_view reject = "reject";
} // namespace key

// Bodies and joints of the world file.
inline constexpr b2d::Id kClawBody = 26;
inline constexpr b2d::Id kEntrance = 666;
inline constexpr b2d::Id kMatchAnchor = 667;
inline constexpr b2d::Id kBins[] = {777, 668};
inline constexpr b2d::Id kArm = 501;
inline constexpr int kPlayerSlots = 10;
inline constexpr int kSlots = 20;

// Card balls of the player's slots and the claw ("fg"), and of the computer's slots ("bg").
enum class Kind { fg, bg };

// Every card ball of the game: body to card, card to body (one ball per card), card to the
// number of the slot holding it.
class CardBalls final : public Referable {
  public:
    std::string_view kind() const override { return "cards"; }
    std::optional<Card> cardOf(const b2d::Body& body) const;
    b2d::BodyPtr ballOf(Card card) const;
    std::optional<int> slotOf(Card card) const;

    std::unordered_map<const b2d::Body*, Card> cards;
    std::map<Card, b2d::BodyPtr> bodies;
    std::map<Card, int> slots;
};

// The game's rules state, kept in the level data under `ai`.
class Match final : public Referable {
  public:
    explicit Match(RandomSource& random) : state(random) {}
    std::string_view kind() const override { return "ai"; }
    GameState state;
};

// The game's card balls; GameError before `load` made them.
CardBalls& cardBalls(const Level& lvl);
// The game state, or null before the game began.
GameState* game(const Level& lvl);
bool isOver(const Level& lvl);
// The card under the key `serve`, `accept` or `reject`; none when clear.
std::optional<Card> pending(const Level& lvl, std::string_view key);
void setPending(Level& lvl, std::string_view key, std::optional<Card> card);

// Slot n of the player (1 to 10) is body 100 + 10 (n - 1), of the computer (11 to 20) body
// 200 + 10 (20 - n).
b2d::Id slotBody(int slot);
// The drawer named after the slot; GameError when there is none.
obj::Drawer& slotDrawer(const Level& lvl, int slot);

// Arm joint 501: "retract" switches its motor on, "extend" frees it between 0 and 3, "idle"
// between -1 and 1; another mode does nothing.
void moveArm(Level& lvl, std::string_view mode);
// The hand's two halves: "open", or anything else to close.
void moveHand(Level& lvl, std::string_view mode);
// The "bottom" doors or else the top ones: "open", or anything else to close.
void moveDoor(Level& lvl, std::string_view which, std::string_view mode);

// Makes and registers a ball of the card; a card or body registered already is a programming
// error.
b2d::BodyPtr createCard(Level& lvl, double x, double y, Card card, Kind kind);
// Removes a registered card ball, frees its id and collects its images.
void destroyCard(Level& lvl, const b2d::BodyPtr& body);
// A new ball of the card in the slot; false, and nothing changes, when the slot holds a ball.
bool attachSlot(Level& lvl, Card card, int slot);
// The slot (by default the card's) lets its ball go; the card leaves the slot map.
void detachSlot(Level& lvl, Card card, std::optional<int> slot = std::nullopt);
// The `input` flag of the ten player slots.
void toggleInput(Level& lvl, bool on);

// The claw brings `serve` onto the pile, takes `reject` back to a player slot, and the pile
// takes `accept` in (firing `makeMove`).
Routine serve(Level& lvl, double dt);
Routine reject(Level& lvl, double dt);
Routine accept(Level& lvl, double dt);

// Every card ball touching a bin is destroyed.
void emptyBins(Level& lvl);
// `load`: binds the rank labels and starts an empty table; `unload` undoes both.
void loadTable(Level& lvl);
void unloadTable(Level& lvl);

} // namespace marbellow::rain
