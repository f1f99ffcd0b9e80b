// The score panel in the lower left corner, and what a finished game adds to the progress record.

#include "core/level/game.hpp"
#include "core/text/text.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/scenes/pinball/table.hpp"
#include "obj/visual/label.hpp"

#include <algorithm>
#include <array>

namespace marbellow::pinball {

namespace {

// Keeps the score labels current during the game and adds the result to the record after it. On
// each pass stats gathers four numbers and, only when one differs from the last set, hands them to
// showCounts, which words them through the language table. recorded supplies the best result and
// reads a missing record or field as 0. flush works out the same total of stars and adds it to the
// table it is given, but only once the game is over.
double recorded(const Level& lvl, std::string_view field) {
    const TablePtr& record = lvl.game().services.progress;
    const Value& value = record ? record->get(field) : Value();
    return value.isNumber() ? value.asNumber() : 0;
}

void setLabel(Level& lvl, std::string_view name, const std::string& text) {
    auto& label = kit::object<obj::Label>(lvl, name);
    if (label.getText() != text) {
        label.setText(text);
    }
}

// The panel's texts, rebuilt only when one of the numbers they show changed.
void showCounts(Level& lvl, const std::array<double, 4>& counts) {
    const GameServices& services = lvl.game().services;
    const LocaleTable* lang = services.lang ? services.lang() : nullptr;
    if (!lang) {
        return;
    }
    const auto [score, maxscore, stars, best] = counts;
    setLabel(lvl, "stars", lang->formatKey("stats.pinballstars", {}));
    setLabel(lvl, "nstars", lang->formatKey("format.fraction", {score, maxscore}));
    setLabel(lvl, "oscore",
             lang->formatKey("format.status", {lang->formatKey("stats.score", {}), stars}));
    setLabel(lvl, "bscore",
             lang->formatKey("format.status", {lang->formatKey("stats.scoreH", {}), best}));
}

} // namespace

Routine stats(Level& lvl, double) {
    // No count starts at -1, so the first pass goes on to showCounts.
    std::array<double, 4> shown{-1, -1, -1, -1};
    for (;;) {
        const scene::View::SceneRect view = lvl.view->getScene();
        // Placed anew on each pass, so the panel follows a change in the view's size.
        lvl.layers.at(4)->setPosition(-view.w / 2 + 0.1, view.h / 2 - 0.75);
        const double score = numberOr(lvl, key::score, 0);
        const double maxscore = numberOr(lvl, key::maxscore, 0);
        const double round = numberOr(lvl, key::round, 1);
        // A win resets the score and raises the round, so earlier rounds count in full: in round
        // 3, with 20 stars on the table and 5 collected, the total is 5 + 2 * 20 = 45.
        const std::array<double, 4> counts{score, maxscore, score + (round - 1) * maxscore,
                                           recorded(lvl, "pinballbstars")};
        if (counts != shown) {
            showCounts(lvl, counts);
            shown = counts;
        }
        // Tested after the labels, so the final score is handed on before the routine ends.
        if (isOver(lvl)) {
            co_return;
        }
        co_yield 0;
    }
}

Value flush(Level& lvl, Args args) {
    // Comes before the checks, so the clip stops even when nothing is recorded.
    lvl.event("stopVideo");
    if (!isOver(lvl) || args.empty() || !args[0].isTable()) {
        return {};
    }
    Table& record = args[0].asTable();
    const double round = numberOr(lvl, key::round, 1);
    const double stars =
        numberOr(lvl, key::maxscore, 0) * (round - 1) + numberOr(lvl, key::score, 0);
    // Rounds count from 1 and the last one was not won: a game lost in round 3 adds 2.
    const double rounds = round - 1;
    const auto field = [&record](std::string_view name) {
        const Value& value = record.get(name);
        return value.isNumber() ? value.asNumber() : 0.0;
    };
    // An absent field reads as 0, so the first finished game starts the totals.
    record.set("pinballcompleted", field("pinballcompleted") + 1);
    record.set("pinballelapsed", field("pinballelapsed") + kit::levelTime(lvl));
    record.set("pinballstars", field("pinballstars") + stars);
    record.set("pinballbstars", std::max(field("pinballbstars"), stars));
    record.set("pinballrounds", field("pinballrounds") + rounds);
    record.set("pinballbrounds", std::max(field("pinballbrounds"), rounds));
    return {};
}

} // namespace marbellow::pinball
