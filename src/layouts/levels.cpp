/*
 * Turns the progress record into the tiles of the level menu. levelsLayout gathers what the live
 * runtime knows (the level being played, whether a music folder exists, which levels the library
 * has) into a LevelListContext, and levelsPage builds the page from that context, the record and
 * the locale alone, without touching App or Runtime. The same strings serve as item value,
 * thumbnail name, library name and level title, so they must stay identical across these uses.
 * levelsLayout then attaches the `choose` handler, which works on its own copy of the item values.
 */
#include "layouts/levels.hpp"

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "core/runtime.hpp"
#include "core/save/progress.hpp"
#include "core/text/text.hpp"
#include "defs/bonuses.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/value.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace marbellow {

namespace {

// Caps the list whatever the `completed` count says; definition_check.cpp has the matching
// kMenuLevels, which requires a hint text for these levels.
constexpr int kLastOffered = 54;

// The flag and the count are keys of the progress record, and either one opens the game. `name` is
// also the item value and the level title that is compared with the one being played.
struct MiniGame {
    std::string_view name;
    std::string_view unlockFlag;
    std::string_view playedCount;
    std::string_view nameKey;
    std::array<std::string_view, 3> achievements; // empty: no goals
};

// The array order is the display order on the page.
constexpr std::array<MiniGame, 4> kMiniGames{{
    {"rain",
     "complete_achievement",
     "raincompleted",
     "rain.hint",
     {"strategist", "competitor", "addict"}},
    {"ants",
     "lucky_achievement",
     "antscompleted",
     "ants.hint",
     {"debugger", "mosquito", "exterminator"}},
    {"pinball",
     "distance3_achievement",
     "pinballcompleted",
     "pinball.hint",
     {"pinball1", "pinball2", "pinball3"}},
    {"oscilloscope", "master_achievement", "songsplayed", "oscilloscope.title", {}},
}};

// A missing or non-numeric record entry counts as 0, so a fresh record needs no defaults.
double numberOr0(const Value& value) {
    const double* number = value.number();
    return number ? *number : 0;
}

// The record keeps these flags in a table indexed by level number; without that table no level has
// the flag.
bool flagSet(const Table& record, std::string_view list, int level) {
    const Table* flags = record.get(list).tableOrNull();
    return flags && truthy(flags->get(static_cast<double>(level)));
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) {
            text += "\n ";
        }
        text += line;
    }
    return text;
}

// Below the description comes one line per goal still open. For "rain" the goal "strategist" is
// looked up as "strategist_achievement" and, while that is not true, adds the text
// "achievements.strategistB".
LayoutItem miniGameItem(const MiniGame& game, const Table& record, const LocaleTable& lang) {
    LayoutItem item;
    item.value = std::string(game.name);
    std::vector<std::string> lines{
        lang.formatKey("format.description",
                       {lang.formatKey(game.nameKey, {}), lang.formatKey("game.minigame", {})})};
    for (std::string_view achievement : game.achievements) {
        if (!achievement.empty() &&
            !isTrue(record.get(std::string(achievement) + "_achievement"))) {
            lines.push_back(lang.formatKey("achievements." + std::string(achievement) + "B", {}));
        }
    }
    // The first line is the description, so a second one means that something is still to be
    // achieved. The oscilloscope has no goals and therefore is not drawn darker.
    item.locked = lines.size() > 1;
    item.text = joinLines(lines);
    return item;
}

LayoutItem levelItem(int level, const Table& record, const LocaleTable& lang) {
    LayoutItem item;
    item.value = std::to_string(level);
    // Level 7 looks up "level7.hint"; a locale without it yields an empty proverb instead of an
    // error.
    const std::string* proverb = lang.find("level" + item.value + ".hint");
    std::vector<std::string> lines{
        lang.formatKey("format.point", {level, proverb ? *proverb : std::string()})};
    if (!flagSet(record, "level_optimal", level)) {
        lines.push_back(lang.formatKey("stats.optimalB", {}));
    }
    // Levels without a bonus route must skip this goal, or their tiles would stay dark for good.
    if (hasBonusRoute(level) && !flagSet(record, "level_bonus", level)) {
        lines.push_back(lang.formatKey("stats.bonusB", {}));
    }
    item.locked = lines.size() > 1;
    item.text = joinLines(lines);
    return item;
}

} // namespace

bool isMiniGame(std::string_view level) {
    return std::any_of(kMiniGames.begin(), kMiniGames.end(),
                       [level](const MiniGame& game) { return game.name == level; });
}

LayoutPagePtr levelsPage(const Table& record, const LocaleTable& lang,
                         const LevelListContext& context) {
    auto page = std::make_shared<LayoutPage>();
    page->title = lang.formatKey("levels.choose", {});
    page->cols = 5;
    page->rows = 3;
    page->ratio = 2;
    for (const MiniGame& game : kMiniGames) {
        // A game that has been played before stays open even if its unlock flag is not set.
        const bool unlocked =
            isTrue(record.get(game.unlockFlag)) || numberOr0(record.get(game.playedCount)) > 0;
        const bool available = game.name != "oscilloscope" || context.musicFolder;
        if (unlocked && available) {
            page->items.push_back(miniGameItem(game, record, lang));
        }
    }
    const double completed = numberOr0(record.get("completed"));
    // A `completed` of 3 offers levels 1 to 4, since 4 - 1 <= 3 still holds and 5 - 1 does not.
    // The separate test for level 1 keeps it on offer whatever the count is.
    for (int level = 1; level <= kLastOffered && (level == 1 || level - 1 <= completed); ++level) {
        page->items.push_back(levelItem(level, record, lang));
    }
    for (std::size_t i = 0; i < page->items.size(); ++i) {
        LayoutItem& item = page->items[i];
        if (context.hasLevel && context.hasLevel(item.value)) {
            item.image = "/thumbs/" + item.value + ".png";
        }
        // Stored 1-based, as LayoutPage counts items; with no match it stays empty.
        if (!page->selected && item.value == context.playing) {
            page->selected = i + 1;
        }
    }
    return page;
}

LayoutPagePtr levelsLayout(App& app, Runtime& runtime) {
    runtime.progress->sync();
    LevelListContext context;
    if (runtime.game && runtime.game->lvl && runtime.game->lvl->data) {
        if (const std::string* title = runtime.game->lvl->data->get("title").string()) {
            context.playing = *title;
        }
    }
    context.musicFolder = app.exists("music");
    context.hasLevel = [&runtime](std::string_view name) { return runtime.levels.has(name); };
    LayoutPagePtr page = levelsPage(*runtime.record, *runtime.lang, context);
    // The handler gets the values rather than the page: a page pointer captured in the page's own
    // `choose` would keep the page alive forever.
    std::vector<std::string> values;
    for (const LayoutItem& item : page->items) {
        values.push_back(item.value);
    }
    page->choose = [&app, &runtime, values = std::move(values)](std::size_t index) {
        // `index` is 1-based; 0 or an index past the end makes at() throw.
        const std::string& value = values.at(index - 1);
        // Looked up again at the time of choosing, so the comparison does not depend on the level
        // that was running when the page was built.
        const Level* playing = runtime.game ? runtime.game->lvl.get() : nullptr;
        if (playing && playing->data && playing->data->get("title").string() &&
            *playing->data->get("title").string() == value) {
            return;
        }
        const Value chosen(value);
        // The pop must come first, so that `load` reaches the state beneath and not the menu.
        app.state.pop();
        app.state.call("load", {&chosen, 1});
    };
    return page;
}

} // namespace marbellow
