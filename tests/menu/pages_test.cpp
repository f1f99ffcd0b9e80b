/*
 * Builds the level and achievement pages straight from a progress record and compares their tiles,
 * without a menu or a window. A test starts from the default record, sets the fields it needs,
 * passes them with the English texts to levelsPage or achievementsPage, and reads the order, text,
 * image and locked state of the items. The page is a snapshot of the record, so it is built again
 * after each change.
 */
#include "core/save/progress.hpp"
#include "core/text/text.hpp"
#include "layouts/achievements.hpp"
#include "layouts/levels.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace marbellow {
namespace {

// MARBELLOW_DATA has to name the data folder, because the real English file is read from it. The
// texts expected below therefore change whenever that file does.
Locales englishOnly() {
    std::ifstream in(std::string(std::getenv("MARBELLOW_DATA")) + "/lang/en.ser");
    std::stringstream text;
    text << in.rdbuf();
    return loadLocales({{"en", text.str()}});
}

// Keeps the flags and the count in step. The count may go beyond the 54 levels, as one case uses
// 57.
void completeLevels(Table& record, int count) {
    record.set("level_completed", Progress::listFlags(std::string(count, '1')));
    record.set("completed", count);
}

std::vector<std::string> values(const LayoutPage& page) {
    std::vector<std::string> out;
    for (const LayoutItem& item : page.items) {
        out.push_back(item.value);
    }
    return out;
}

// Both ends are included, so numbered(1, 4) gives 1, 2, 3, 4.
std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        out.push_back(std::to_string(i));
    }
    return out;
}

TEST(LevelPage, OffersTheCompletedCountPlusOneUpTo54AfterTheUnlockedMiniGames) {
    const Locales locales = englishOnly();
    struct Case {
        const char* name;
        int completed;
        std::vector<std::pair<const char*, Value>> fields;
        bool music;
        std::vector<std::string> expected;
    };
    // The order is part of the check: mini-games come in this sequence and stand before level 1.
    std::vector<std::string> minis{"rain", "ants", "pinball", "oscilloscope"};
    std::vector<std::string> all = minis;
    for (const std::string& level : numbered(1, 54)) {
        all.push_back(level);
    }
    // The page offers one level more than were completed, 3 giving 1 to 4, but stops at 54 even
    // for 57. A mini-game appears through either its flag or its count. The oscilloscope needs the
    // music folder as well, so master_achievement without the folder adds no tile.
    const std::vector<Case> cases{
        {"new player", 0, {}, true, {"1"}},
        {"three done", 3, {}, false, numbered(1, 4)},
        {"54 done", 54, {}, false, numbered(1, 54)},
        {"all done", 57, {}, false, numbered(1, 54)},
        {"every game by its flag",
         54,
         {{"complete_achievement", true},
          {"lucky_achievement", true},
          {"distance3_achievement", true},
          {"master_achievement", true}},
         true,
         all},
        {"every game by its count",
         54,
         {{"raincompleted", 1}, {"antscompleted", 2}, {"pinballcompleted", 1}, {"songsplayed", 4}},
         true,
         all},
        {"no music folder", 0, {{"master_achievement", true}}, false, {"1"}},
        {"ants only", 0, {{"antscompleted", 1}}, false, {"ants", "1"}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh record, so a flag from one row cannot unlock a game in the next.
        TablePtr record = Progress::defaults();
        completeLevels(*record, c.completed);
        for (const auto& [field, value] : c.fields) {
            record->set(field, value);
        }
        LevelListContext context;
        context.musicFolder = c.music;
        LayoutPagePtr page = levelsPage(*record, locales.english(), context);
        EXPECT_EQ(values(*page), c.expected) << c.name;
        EXPECT_EQ(page->cols, 5);
        EXPECT_EQ(page->rows, 3);
        EXPECT_EQ(page->ratio, 2);
        EXPECT_EQ(page->title, "Choose a level");
    }
}

TEST(LevelPage, ANewPlayersOnlyTileCarriesItsGoalsAndIsDarker) {
    const Locales locales = englishOnly();
    TablePtr record = Progress::defaults();
    LevelListContext context;
    // Reports level 1 alone as present, which is why its tile has a thumbnail while level 2's
    // image is empty further down.
    context.hasLevel = [](std::string_view name) { return name == "1"; };
    LayoutPagePtr page = levelsPage(*record, locales.english(), context);
    ASSERT_EQ(page->items.size(), 1u);
    const LayoutItem& first = page->items[0];
    const std::string* proverb = locales.english().find("level1.hint");
    // A null result from find is turned into an empty string, so the comparison does not
    // dereference it.
    EXPECT_EQ(first.text, "1. " + (proverb ? *proverb : std::string()) +
                              "\n Complete it without falling back\n Find its secret route");
    // A locked tile is one with goals left; the level itself is offered and can be chosen.
    EXPECT_TRUE(first.locked);
    EXPECT_EQ(first.image, "/thumbs/1.png");
    EXPECT_FALSE(page->selected);

    // Level 4 has no bonus route: once optimal it has no goal left; level 2 has no module yet.
    completeLevels(*record, 3);
    // Character n belongs to level n: 1001 makes levels 1 and 4 optimal, and the bonus string
    // covers level 1 only. Level 1 is then finished, level 2 still has goals, and level 4 needs
    // nothing more.
    record->set("level_optimal", Progress::listFlags("1001"));
    record->set("level_bonus", Progress::listFlags("1"));
    context.playing = "3";
    page = levelsPage(*record, locales.english(), context);
    ASSERT_EQ(page->items.size(), 4u);
    EXPECT_FALSE(page->items[0].locked);
    EXPECT_TRUE(page->items[1].locked);
    EXPECT_FALSE(page->items[3].locked);
    // Goals follow the first line break, so a text without one lists none.
    EXPECT_EQ(page->items[3].text.find('\n'), std::string::npos);
    EXPECT_EQ(page->items[1].image, "");
    // The selection counts from 1: level 3 is number 3 but stands at items[2].
    EXPECT_EQ(page->selected, 3u);
}

TEST(LevelPage, MiniGameTilesListTheirMissingAchievements) {
    const Locales locales = englishOnly();
    TablePtr record = Progress::defaults();
    // Three rounds are enough to offer the rain tile but leave two of its achievements open. Ants
    // and pinball have neither count nor flag here, so they get no tile.
    record->set("raincompleted", 3);
    record->set("songsplayed", 1);
    record->set("competitor_achievement", true);
    LevelListContext context;
    context.musicFolder = true;
    LayoutPagePtr page = levelsPage(*record, locales.english(), context);
    ASSERT_EQ(values(*page), (std::vector<std::string>{"rain", "oscilloscope", "1"}));
    const std::string name = *locales.english().find("rain.hint");
    EXPECT_EQ(page->items[0].text, name + " (mini-game)\n Win a card game\n Play 100 card games");
    EXPECT_TRUE(page->items[0].locked);
    EXPECT_FALSE(page->items[1].locked);
}

TEST(AchievementPage, ProgressComesFromTheStatisticOrTheFlag) {
    const Locales locales = englishOnly();
    TablePtr record = Progress::defaults();
    record->set("distance", 321.7);
    record->set("moon_achievement", true);
    record->set("adept_achievement", true); // judged by its statistic, still 0
    LayoutPagePtr page = achievementsPage(*record, locales.english());
    ASSERT_EQ(page->items.size(), 21u);
    EXPECT_EQ(page->cols, 7);
    EXPECT_FALSE(page->choose);
    // Counts from 1, as tiles do. Using at makes a wrong number throw instead of reading past the
    // end.
    auto item = [&](std::size_t i) -> const LayoutItem& { return page->items.at(i - 1); };
    EXPECT_EQ(item(10).value, "distance2");
    EXPECT_EQ(item(10).image, "/achieve/distance2.png");
    // The distance of 321.7 is shown as 321: the fraction is cut off, not rounded up to 322.
    EXPECT_EQ(item(10).text, "Traveller (321/5000)\nRoll the ball 5 km");
    EXPECT_TRUE(item(10).locked);
    EXPECT_EQ(item(7).value, "moon");
    // Once achieved, a tile shows its name alone, with neither progress nor the line that says how
    // to earn it.
    EXPECT_EQ(item(7).text, "Full moon");
    EXPECT_FALSE(item(7).locked);
    EXPECT_EQ(item(1).text, "Adept (0/1)\nComplete a level without falling back");
    EXPECT_EQ(item(14).text, "Stargazer (0/1)\nWatch the meteor shower");

    // 12000 is past the 5000 that item 10 asks for, so its tile unlocks and drops the figures in
    // brackets. Item 7 has to stay unlocked, since its flag is still set.
    record->set("distance", 12000);
    page = achievementsPage(*record, locales.english());
    for (std::size_t i : {7u, 10u, 17u}) {
        EXPECT_FALSE(item(i).locked) << item(i).value;
        EXPECT_EQ(item(i).text.find('('), std::string::npos) << item(i).text;
    }
}

} // namespace
} // namespace marbellow
