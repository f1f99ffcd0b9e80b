/*
 * Shows the running score, clears the board after a win and adds the won game to the progress
 * record. All numbers come from the level data that closeLasso fills. The stats routine refreshes
 * the panel on each step until `over` is set, then empties both swarms and fires `complete`;
 * recordGame is a separate handler that checks the goal for itself.
 */
#include "lvl/scenes/ants/score.hpp"

#include "core/level/game.hpp"
#include "core/text/text.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/scenes/ants/game_keys.hpp"
#include "obj/swarm/ants.hpp"
#include "obj/swarm/mosquitoes.hpp"
#include "obj/visual/label.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace marbellow::ants {

namespace {

constexpr double kPanelLeft = 0.1;    // from the view's left edge
constexpr double kPanelBottom = 0.75; // above the view's bottom edge
constexpr int kPanelLayer = 4;
// Seconds between two removals; clearing 25 ants takes about 1.25 seconds.
constexpr double kClearPause = 0.05;
constexpr double kRestartPause = 3;

double count(const Level& lvl, std::string_view name) {
    return kit::numberAt(lvl, name).value_or(0);
}

double field(const Table& record, std::string_view name) {
    const double* n = record.get(name).number();
    return n ? *n : 0;
}

// The panel's four lines, rewritten only when a number they show changes.
class Panel {
  public:
    // The labels are looked up once and kept as references, so they must stay in the level for as
    // long as the routine runs.
    explicit Panel(Level& lvl)
        : m_lvl(lvl), m_cleared(kit::object<obj::Label>(lvl, "cleared")),
          m_kills(kit::object<obj::Label>(lvl, "ncleared")),
          m_combo(kit::object<obj::Label>(lvl, "combo")),
          m_best(kit::object<obj::Label>(lvl, "bcombo")) {}

    void place() {
        const scene::View::SceneRect scene = m_lvl.view->getScene();
        // Done on every step, so the panel follows a change of the view's size. A scene 6 by 4
        // metres puts the layer at -2.9, 1.25.
        m_lvl.layers[kPanelLayer]->setPosition(-scene.w / 2 + kPanelLeft,
                                               scene.h / 2 - kPanelBottom);
    }

    void show() {
        const std::array<double, 4> now{count(m_lvl, key::kills), count(m_lvl, key::goal),
                                        count(m_lvl, key::combo), count(m_lvl, key::maxcombo)};
        // m_numbers starts as zeros, so without m_shown a first set of four zeros would look
        // unchanged and the lines would stay unwritten.
        if (m_shown && now == m_numbers) {
            return;
        }
        const GameServices& services = m_lvl.game().services;
        const LocaleTable* lang = services.lang ? services.lang() : nullptr;
        // Leaving before the numbers are stored means that the next step tries again until there
        // is a language.
        if (!lang) {
            return;
        }
        m_numbers = now;
        m_shown = true;
        m_cleared.setText(lang->formatKey("stats.antscleared", {}));
        m_kills.setText(lang->formatKey("format.fraction", {now[0], now[1]}));
        // The inner call gives the caption, which the outer pattern joins with the number.
        m_combo.setText(
            lang->formatKey("format.status", {lang->formatKey("stats.combo", {}), now[2]}));
        m_best.setText(
            lang->formatKey("format.status", {lang->formatKey("stats.comboB", {}), now[3]}));
    }

  private:
    Level& m_lvl;
    obj::Label& m_cleared;
    obj::Label& m_kills;
    obj::Label& m_combo;
    obj::Label& m_best;
    std::array<double, 4> m_numbers{};
    bool m_shown = false;
};

double larger(const Table& record, std::string_view name, double value) {
    return std::max(field(record, name), value);
}

} // namespace

Routine stats(Level& lvl, double) {
    Panel panel(lvl);
    for (;;) {
        panel.place();
        panel.show();
        // Tested after show(), so the winning catch is on the panel before the loop ends.
        if (kit::isSet(lvl, key::over)) {
            break;
        }
        co_yield 0;
    }
    auto& swarm = kit::object<obj::Ants>(lvl, "ants");
    // Takes one ant per pause until removeAnts reports that none was left to remove.
    while (swarm.removeAnts(1)) {
        co_yield kClearPause;
    }
    auto& flies = kit::object<obj::Mosquitoes>(lvl, "mosquitoes");
    while (flies.removeMosquitoes(1)) {
        co_yield kClearPause;
    }
    co_yield kRestartPause;
    lvl.event("complete");
}

Value recordGame(Level& lvl, std::span<const Value> args) {
    Table* record = args.empty() ? nullptr : args[0].tableOrNull();
    const double kills = count(lvl, key::kills);
    // An unfinished game leaves the record untouched, even its totals.
    if (!record || kills < count(lvl, key::goal)) {
        return {};
    }
    const double finish = count(lvl, key::finish);
    record->set("antscompleted", field(*record, "antscompleted") + 1);
    record->set("antscleared", field(*record, "antscleared") + kills);
    record->set("antselapsed", field(*record, "antselapsed") + finish);
    const double fastest = field(*record, "antstime");
    // A stored 0 means no time yet. A first win at 80 seconds is stored, a later one at 95 leaves
    // it, and one at 70 replaces it.
    if (fastest == 0 || fastest > finish) {
        record->set("antstime", finish);
    }
    // The last three fields keep the best of any single game, unlike the running sums above.
    record->set("antsaccuracy", larger(*record, "antsaccuracy", count(lvl, key::accuracy)));
    record->set("antscombo", larger(*record, "antscombo", count(lvl, key::maxcombo)));
    record->set("antsmosquitoes", larger(*record, "antsmosquitoes", count(lvl, key::mosquitoes)));
    return {};
}

} // namespace marbellow::ants
