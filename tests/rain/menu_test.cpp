/*
 * Checks when the level menu offers the card game, by building the menu page from hand-made
 * records, and then that loading the scene by the tile's value deals a hand.
 */
#include "core/save/progress.hpp"
#include "layouts/levels.hpp"
#include "lvl/scenes/rain/table.hpp"
#include "support/level_harness.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace marbellow {

namespace {

// Looks for the tile by its value, the same "rain" that later loads the scene.
bool offersCardGame(const LevelHarness& harness, const Table& record) {
    const LayoutPagePtr page = levelsPage(record, *harness.runtime.lang, {});
    return std::any_of(page->items.begin(), page->items.end(),
                       [](const LayoutItem& item) { return item.value == "rain"; });
}

TEST(RainMenu, TheLevelMenuOffersTheCardGameOnceUnlockedAndItsTileStartsTheScene) {
    LevelHarness harness;
    harness.start("title");
    harness.frame();
    struct Case {
        const char* what;
        double completed;
        bool achievement;
        bool offered;
    };
    // Either condition unlocks the tile by itself, so each is tried with the other left unset.
    for (const Case& c :
         {Case{"a new record", 0, false, false}, Case{"a finished card game", 1, false, true},
          Case{"every level completed", 0, true, true}}) {
        TablePtr record = Progress::defaults();
        record->set("raincompleted", c.completed);
        record->set("complete_achievement", c.achievement);
        EXPECT_EQ(offersCardGame(harness, *record), c.offered) << c.what;
    }
    // Choosing the tile loads the scene by its value; its first step deals.
    harness.load("rain");
    harness.frames(3);
    EXPECT_EQ(harness.title(), "rain");
    // This must be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(rain::game(harness.level()), nullptr);
    EXPECT_EQ(rain::game(harness.level())->hand1.size(), 4u);
}

} // namespace

} // namespace marbellow
