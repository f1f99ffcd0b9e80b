/*
 * Opens the level menu over the title scene and checks when the ants tile is offered and what
 * choosing it starts. The saved record decides the offer, so the tests fill it before the level
 * starts and the menu opens.
 */
#include "states/menu.hpp"
#include "support/level_harness.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace marbellow {
namespace {

// Pushing the state may not make the menu usable at once, so frames are run until it is on top and
// takes input. If 200 frames do not bring that about the result is null, which callers must check.
Menu* openMenu(LevelHarness& harness) {
    Value page("layouts.levels");
    harness.app.state.push("states.menu", {&page, 1});
    for (int i = 0; i < 200; ++i) {
        auto* menu = dynamic_cast<Menu*>(harness.app.state.top());
        if (menu && menu->inputOn()) {
            return menu;
        }
        harness.frame();
    }
    return nullptr;
}

// Page index (from 1) of the item, 0 when the page does not offer it.
std::size_t indexOf(const Menu& menu, const std::string& value) {
    const auto& items = menu.page()->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].value == value) {
            return i + 1;
        }
    }
    return 0;
}

TEST(AntsMenu, TheTileUnlocksByTheLuckyFlagOrAWonGame) {
    struct Case {
        const char* name;
        const char* field;
        Value value;
        bool offered;
    };
    const std::vector<Case> cases{
        {"new record", "antscompleted", Value(0), false},
        {"a bonus route", "lucky_achievement", Value(true), true},
        {"a won game", "antscompleted", Value(1), true},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps one case's record from unlocking the tile in the next.
        LevelHarness harness;
        harness.record().set(c.field, c.value);
        harness.start("title");
        harness.frames(2);
        Menu* menu = openMenu(harness);
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_EQ(indexOf(*menu, "ants") != 0, c.offered) << c.name;
    }
}

TEST(AntsMenu, ChoosingTheTileStartsTheScene) {
    LevelHarness harness;
    harness.record().set("antscompleted", 1);
    harness.start("title");
    harness.frames(2);
    Menu* menu = openMenu(harness);
    ASSERT_NE(menu, nullptr);
    const std::size_t tile = indexOf(*menu, "ants");
    ASSERT_NE(tile, 0u);
    const auto [x, y] = menu->cellCentre(tile);
    Value at[] = {Value("left"), Value(x), Value(y)};
    harness.app.state.call("press", at);
    harness.app.state.call("release", at);
    // Leaving the menu may take several frames; the loop ends when it is no longer on top, or
    // after 200.
    for (int i = 0; i < 200 && dynamic_cast<Menu*>(harness.app.state.top()); ++i) {
        harness.frame();
    }
    harness.frames(2);
    EXPECT_EQ(harness.title(), "ants");
    EXPECT_EQ(harness.level().data->get("prevlevel"), Value("title"));
}

} // namespace
} // namespace marbellow
