/*
 * Drives one card game from the deal to the reload, with the rules kept in a GameState that lies
 * in the level data. The game routine takes the computer player's turns and watches for the end,
 * while the event handlers take the player's taps. A played card is first marked as pending (serve
 * for the computer player, accept for the player), and the rules state changes when makeMove plays
 * it; a draw changes it at once. The two hands then tell the result for the alert and the progress
 * record.
 */
#include "lvl/scenes/rain/play.hpp"

#include "core/level/game.hpp"
#include "core/text/text.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/scenes/rain/table.hpp"
#include "obj/interactive/drawer.hpp"
#include "obj/visual/image.hpp"
#include "obj/visual/label.hpp"
#include "platform/random.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace marbellow::rain {

namespace {

constexpr int kFullHand = 10;
constexpr double kAlertSeconds = 1.5;

enum class Outcome { win, lose, draw };

Outcome outcomeOf(const GameState& ai) {
    if (ai.hand1.empty()) {
        return Outcome::win;
    }
    return ai.hand2.empty() ? Outcome::lose : Outcome::draw;
}

const char* alertKey(Outcome outcome) {
    switch (outcome) {
    case Outcome::win:
        return "rain.youwin";
    case Outcome::lose:
        return "rain.youlose";
    default:
        return "rain.nomoves";
    }
}

// Falls back to the key itself when there is no language service, no table or no such text, so the
// caller has something to show.
std::string text(const Level& lvl, std::string_view key) {
    const auto& lang = lvl.game().services.lang;
    const LocaleTable* table = lang ? lang() : nullptr;
    const std::string* found = table ? table->find(key) : nullptr;
    return found ? *found : std::string(key);
}

// False as well once the game has ended, since an empty optional equals no side.
bool playerToMove(const GameState& ai) {
    return ai.stm == kPlayer;
}

// The slot number of a drawer passed to a handler; 0 for anything else.
int slotNumber(std::span<const Value> args) {
    const auto* drawer = args.empty() || !args[0].isRef()
                             ? nullptr
                             : dynamic_cast<const obj::Drawer*>(args[0].ref().get());
    return drawer && drawer->name.isNumber() ? static_cast<int>(drawer->name.asNumber()) : 0;
}

bool slotHoldsBall(const Level& lvl, int slot) {
    return slotDrawer(lvl, slot).getAttached() != nullptr;
}

// The loop's condition does the work: it tries the slots from first to last, both included, and
// stops where attachSlot succeeds.
void attachToFreeSlot(Level& lvl, Card card, int first, int last) {
    for (int slot = first; slot <= last && !attachSlot(lvl, card, slot); ++slot) {
    }
}

double number(const Table& record, std::string_view field) {
    const Value& value = record.get(field);
    return value.isNumber() ? value.asNumber() : 0;
}

void add(Table& record, std::string_view field, double amount) {
    record.set(field, number(record, field) + amount);
}

struct PanelLabel {
    const char* name;
    const char* label;
    const char* field;
};

// The streak fields are easily swapped: raincstreak is the running streak, rainstreak the best one
// so far.
constexpr std::array<PanelLabel, 4> kPanel{{{"won", "stats.rainwin", "rainwin"},
                                            {"lost", "stats.rainloss", "rainloss"},
                                            {"streak", "stats.rainstreak", "raincstreak"},
                                            {"bstreak", "stats.rainstreakB", "rainstreak"}}};

} // namespace

Routine minigame(Level& lvl, double dt, Reload reload) {
    auto match = std::make_shared<Match>(*lvl.game().services.media.random);
    // Stored in the level data so that the handlers reach the same state; the routine's own shared
    // pointer keeps the reference below valid.
    lvl.data->set(key::ai, RefPtr(match));
    GameState& ai = match->state;
    const Hands hands = ai.deal();
    for (std::size_t i = 0; i < hands.hand1.size(); ++i) {
        attachSlot(lvl, hands.hand1[i], static_cast<int>(i) + 1);
    }
    for (std::size_t i = 0; i < hands.hand2.size(); ++i) {
        attachSlot(lvl, hands.hand2[i], kPlayerSlots + 1 + static_cast<int>(i));
    }
    setPending(lvl, key::serve, ai.top);
    toggleInput(lvl, false);

    while (ai.stm) {
        // The turn stays with the computer player after it has chosen a card, until makeMove plays
        // it. The pending mark keeps this branch from choosing a second card meanwhile.
        if (*ai.stm == kComputer && !pending(lvl, key::serve) && !pending(lvl, key::accept)) {
            toggleInput(lvl, false);
            if (const std::optional<Card> card = ai.randomMove()) {
                detachSlot(lvl, *card);
                setPending(lvl, key::serve, *card);
            } else if (ai.hand2.size() < kFullHand) {
                dt = co_yield 0.5;
                if (const std::optional<Cards> drawn = ai.draw(); drawn && !drawn->empty()) {
                    attachToFreeSlot(lvl, drawn->front(), kPlayerSlots + 1, kSlots);
                }
            } else {
                // A hand of ten or more without a legal card ends the game. Neither hand is empty
                // then, so outcomeOf reports a draw.
                break;
            }
            dt = co_yield 0.5;
            // After a draw the turn is the player's and input comes back; a served card that is
            // not played yet leaves it off.
            toggleInput(lvl, playerToMove(ai));
        } else if (playerToMove(ai) && ai.hand1.size() >= kFullHand && ai.moves().empty()) {
            // The hand's size is asked first: this runs every step and `moves` builds a list.
            break;
        }
        dt = co_yield 0;
    }

    lvl.data->set(key::over, true);
    toggleInput(lvl, false);
    if (const auto& alert = lvl.game().services.alert) {
        alert(text(lvl, alertKey(outcomeOf(ai))), kAlertSeconds);
    }
    dt = co_yield kAlertSeconds;
    kit::playSound(lvl, "thunder");
    lvl.event("skyflash");
    scene::Sprite& lightning = *kit::object<obj::Image>(lvl, "lightning").sprite;
    const double flash = kit::levelTime(lvl);
    // The flash fades by level time over one second, slowly at first: alpha is 0.875 after half a
    // second and 0.271 after 0.9.
    for (double t = 0; t < 1; t = kit::levelTime(lvl) - flash) {
        lightning.setAlpha(1 - std::pow(std::min(t, 1.0), 3));
        dt = co_yield 0;
    }
    // The last step of the loop falls short of a full second, so some alpha is left to clear.
    lightning.setAlpha(0);
    dt = co_yield 0.25;
    reload();
}

Routine stats(Level& lvl, double dt) {
    std::array<double, kPanel.size()> shown;
    // NaN equals nothing, not even itself, so the first pass writes each label, including those
    // whose value is 0.
    shown.fill(NAN);
    for (;;) {
        const scene::View::SceneRect scene = lvl.view->getScene();
        // Keeps the panel at the view's upper left: a view 6 wide and 4 high puts the layer at
        // (-2.9, 1.25).
        lvl.layers[5]->setPosition(-scene.w / 2 + 0.1, scene.h / 2 - 0.75);
        if (const TablePtr& record = lvl.game().services.progress) {
            const auto& lang = lvl.game().services.lang;
            const LocaleTable* table = lang ? lang() : nullptr;
            for (std::size_t i = 0; i < kPanel.size(); ++i) {
                const double value = number(*record, kPanel[i].field);
                if (table && value != shown[i]) {
                    kit::object<obj::Label>(lvl, kPanel[i].name)
                        .setText(
                            table->formatKey("format.status", {text(lvl, kPanel[i].label), value}));
                    shown[i] = value;
                }
            }
        }
        if (isOver(lvl)) {
            co_return;
        }
        dt = co_yield 0;
    }
}

Value drawerDetach(Level& lvl, std::span<const Value> args) {
    const int slot = slotNumber(args);
    GameState* ai = game(lvl);
    if (slot < 1 || slot > kPlayerSlots || !ai || args.size() < 2 || !args[1].isRef()) {
        return {};
    }
    const auto* ball = dynamic_cast<const b2d::Body*>(args[1].ref().get());
    const std::optional<Card> card = ball ? cardBalls(lvl).cardOf(*ball) : std::nullopt;
    if (!card) {
        return {};
    }
    if (ai->legal(*card)) {
        kit::hideTip(lvl);
        detachSlot(lvl, *card);
        setPending(lvl, key::accept, *card);
    } else {
        // The mark has to be set before the event, because hint looks for it to choose the tip
        // about matching cards.
        setPending(lvl, key::reject, *card);
        lvl.event("hint");
    }
    toggleInput(lvl, false);
    return {};
}

Value drawerRequest(Level& lvl, std::span<const Value> args) {
    const int slot = slotNumber(args);
    GameState* ai = game(lvl);
    if (slot < 1 || slot > kPlayerSlots || isOver(lvl) || !ai || !playerToMove(*ai)) {
        return {};
    }
    // Drawing is allowed even with a legal card in hand. It passes the turn, also when the deck is
    // empty and no card comes.
    if (const std::optional<Cards> drawn = ai->draw(); drawn && !drawn->empty()) {
        kit::hideTip(lvl);
        attachSlot(lvl, drawn->front(), slot);
    }
    return {};
}

Value makeMove(Level& lvl, std::span<const Value> args) {
    GameState* ai = game(lvl);
    if (!ai || args.empty() || !args[0].isNumber()) {
        return {};
    }
    // The turn is the computer player's after a play only if the player made it, so the computer's
    // plays are not counted.
    if (ai->play(static_cast<Card>(args[0].asNumber())) && ai->stm == kComputer) {
        lvl.data->set(key::moves, lvl.data->get(key::moves).asNumber() + 1);
    }
    toggleInput(lvl, playerToMove(*ai));
    lvl.event("hint");
    return {};
}

Value hint(Level& lvl, std::span<const Value>) {
    GameState* ai = game(lvl);
    if (!ai || !playerToMove(*ai)) {
        return {};
    }
    kit::hideTip(lvl);
    if (pending(lvl, key::reject)) {
        kit::showTip(lvl, {3, "rain.match", kMatchAnchor, -0.25, 0});
        return {};
    }
    const Cards moves = ai->moves();
    if (moves.empty()) {
        for (int slot = 1; slot <= kPlayerSlots; ++slot) {
            if (!slotHoldsBall(lvl, slot)) {
                kit::showTip(lvl, {2, "rain.draw", slotBody(slot), 0, -0.25});
                return {};
            }
        }
        return {};
    }
    if (ai->hand2.size() <= 3) {
        return {};
    }
    const CardBalls& balls = cardBalls(lvl);
    for (int slot = 1; slot <= kPlayerSlots; ++slot) {
        const b2d::BodyPtr ball = slotDrawer(lvl, slot).getAttached();
        if (ball && balls.cardOf(*ball) == moves.front()) {
            kit::showTip(lvl, {2, "rain.goal", slotBody(slot), 0, -0.25});
            return {};
        }
    }
    return {};
}

void flushGame(Level& lvl, Table& record) {
    const GameState* ai = game(lvl);
    if (!ai || !isOver(lvl)) {
        return;
    }
    add(record, "raincompleted", 1);
    add(record, "rainmoves", lvl.data->get(key::moves).asNumber());
    add(record, "rainelapsed", kit::levelTime(lvl));
    switch (outcomeOf(*ai)) {
    case Outcome::win:
        add(record, "rainwin", 1);
        // The running streak is positive for wins and negative for losses, and a change of
        // direction starts over at one: a win takes 4 to 5 and -3 to 1, a loss takes -2 to -3 and
        // 4 to -1.
        record.set("raincstreak", std::max(number(record, "raincstreak"), 0.0) + 1);
        // Read after the running streak is updated, so that this win counts toward the best.
        record.set("rainstreak",
                   std::max(number(record, "rainstreak"), number(record, "raincstreak")));
        break;
    case Outcome::lose:
        add(record, "rainloss", 1);
        record.set("raincstreak", std::min(number(record, "raincstreak"), 0.0) - 1);
        break;
    case Outcome::draw:
        add(record, "raindraw", 1);
        break;
    }
}

} // namespace marbellow::rain
