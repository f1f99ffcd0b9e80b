/*
 * Drives the menu through clicks, state calls and frames, and checks which page it shows and what
 * it asks of the runner beneath it. A test prepares the record and the level being played, opens a
 * page, presses and releases on a cell or control, then steps until the menu is idle or closed.
 * The runner notes the calls it hears, so an empty list shows that nothing reached it. Opening,
 * choosing and turning pages all pass through transitions, and results are read after these have
 * ended.
 */
#include "core/level/game.hpp"
#include "core/level/hints.hpp"
#include "core/level/level.hpp"
#include "core/save/progress.hpp"
#include "core/text/text.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "support/console_capture.hpp"
#include "support/menu_frame.hpp"

#include <filesystem>

namespace marbellow {
namespace {

class MenuTest : public MenuFrame {
  protected:
    // One flag per level, starting at level 1. Flags alone are enough for the level page: 30 of
    // them offer levels 1 to 31.
    void completeLevels(int count) {
        runtime.record->set("level_completed", Progress::listFlags(std::string(count, '1')));
    }
    // The menu selects its tile by the title of the game's current level, so a new level that
    // carries only a title will do.
    void play(const std::string& title) {
        runtime.game->lvl = runtime.game->newLevel();
        runtime.game->lvl->data->set("title", title);
    }
};

TEST_F(MenuTest, OpensOnThePageOfTheSelectedItem) {
    // The music folder and the four counts bring in all four mini-games, which stand ahead of the
    // 30 + 1 levels: 35 items in all.
    std::filesystem::create_directories(std::filesystem::path(save.str()) / "music");
    for (const char* count :
         {"raincompleted", "antscompleted", "pinballcompleted", "songsplayed"}) {
        runtime.record->set(count, 1);
    }
    completeLevels(30);
    struct Case {
        const char* playing;
        std::optional<std::size_t> selected;
        int page;
    };
    // Level 23 is item 4 + 23 = 27, which falls on page 2 (items 16 to 30), and level 31 is item
    // 35 on page 3. A title with no tile selects nothing and opens page 1.
    for (const Case& c : {Case{"23", 27, 2}, Case{"title", std::nullopt, 1}, Case{"31", 35, 3},
                          Case{"rain", 1, 1}}) {
        play(c.playing);
        Menu& menu = open("layouts.levels");
        EXPECT_EQ(menu.page()->items.size(), 35u) << c.playing;
        EXPECT_EQ(menu.page()->selected, c.selected) << c.playing;
        EXPECT_EQ(menu.page()->page, c.page) << c.playing;
        EXPECT_EQ(menu.page()->maxpages, 3);
        EXPECT_EQ(menu.page()->offset, (c.page - 1) * 15);
        EXPECT_EQ(menu.controlShown("prev"), c.page > 1) << c.playing;
        EXPECT_EQ(menu.controlShown("next"), c.page < 3) << c.playing;
        app.state.call("pause");
        // The menu has to be fully closed before the next case opens it again.
        EXPECT_TRUE(untilClosed());
    }
    EXPECT_TRUE(runner->heard.empty());
}

TEST_F(MenuTest, APressReleasedOnAnotherTileChoosesNothing) {
    Menu& menu = open("layouts.languages");
    auto [x2, y2] = menu.cellCentre(2);
    auto [x3, y3] = menu.cellCentre(3);
    press(x2, y2);
    release(x3, y3);
    // Released on a tile the press did not start on, then on the same tile with no press.
    release(x2, y2);
    // Several frames pass so that a choice taking effect late would still show in the mode or the
    // language.
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_EQ(menu.mode(), Menu::Mode::idle);
    EXPECT_EQ(app.op.language, "none");

    // Off every target: nothing either.
    press(x2, y2);
    // 1000 above the middle of the window, beyond the tiles and controls.
    release(app.w / 2.0, app.h / 2.0 - 1000);
    frame();
    EXPECT_EQ(menu.mode(), Menu::Mode::idle);

    click(menu.cellCentre(3));
    // Press and release on one tile start the outro at once; the language is read only after the
    // menu has closed.
    EXPECT_EQ(menu.mode(), Menu::Mode::outro);
    EXPECT_TRUE(untilClosed());
    EXPECT_EQ(app.op.language, "bg");
}

TEST_F(MenuTest, AchievementTilesOnlyShowTheirBalloons) {
    Menu& menu = open("layouts.achievements");
    auto [x, y] = menu.cellCentre(10);
    press(x, y);
    // The balloon comes with the press, before any release. Only the 9 letters of the name are
    // compared, since progress figures may follow them.
    EXPECT_EQ(runtime.hints->text().substr(0, 9), "Traveller");
    release(x, y);
    frame();
    EXPECT_EQ(menu.mode(), Menu::Mode::idle);
    EXPECT_EQ(app.state.top(), &menu);
}

TEST_F(MenuTest, AResizedWindowStretchesTheMenuAndClearsTheBalloon) {
    Menu& menu = open("layouts.achievements");
    auto [x, y] = menu.cellCentre(9);
    press(x, y);
    ASSERT_FALSE(runtime.hints->text().empty());
    // 480 is half the width the menu opened with and the height is unchanged, so a cell's x halves
    // while its y stays.
    Value size[] = {Value(480), Value(540)};
    app.state.call("resize", size);
    EXPECT_TRUE(runtime.hints->text().empty());
    auto [sx, sy] = menu.cellCentre(9);
    EXPECT_DOUBLE_EQ(sx, x / 2);
    EXPECT_DOUBLE_EQ(sy, y);
    release(sx, sy);
    EXPECT_EQ(menu.mode(), Menu::Mode::idle) << "an achievement is not chosen";
}

TEST_F(MenuTest, OnAndroidTheToggleControlIsAbsent) {
    app.env.platform = "Android";
    Menu& menu = open("layouts.achievements");
    EXPECT_FALSE(menu.controlShown("toggle"));
    // A hidden control still has a position, so the press can be aimed at the very place where it
    // would be.
    auto [x, y] = menu.controlCentre("toggle");
    press(x, y);
    release(x, y);
    EXPECT_EQ(menu.mode(), Menu::Mode::idle) << "its corner slot stays empty";
}

TEST_F(MenuTest, InputDuringTheTransitionsIsIgnored) {
    completeLevels(54);
    // Pushed directly, without waiting for the page to become idle, so that the intro is still
    // running when input arrives.
    Value name("layouts.levels");
    app.state.push("states.menu", {&name, 1});
    // The this-> is needed because the new local reference hides the method of the same name.
    Menu& menu = *this->menu();
    // One round of the input a player could give: middle button, pause, cancel, next, a control
    // and a tile. If one got through, the page, the module or the state on top would differ below.
    auto poke = [&] {
        press(app.w / 2.0, app.h / 2.0, "middle");
        app.state.call("pause");
        app.state.call("cancel");
        app.state.call("next");
        click(menu.controlCentre("achievements"));
        click(menu.cellCentre(1));
    };
    for (int i = 0; i < 5; ++i) {
        frame();
        // Checked before each poke, so that input is sent only while the transition is still under
        // way.
        ASSERT_NE(menu.mode(), Menu::Mode::idle);
        poke();
    }
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(menu.page()->page, 1);
    EXPECT_EQ(menu.module(), "layouts.levels");

    // Next starts the outro; what comes during it is ignored, so page 2 follows.
    app.state.call("next");
    ASSERT_EQ(menu.mode(), Menu::Mode::outro);
    for (int i = 0; i < 3; ++i) {
        frame();
        poke();
    }
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(app.state.top(), &menu);
    EXPECT_EQ(menu.module(), "layouts.levels");
    EXPECT_EQ(menu.page()->page, 2);
    // No mini-game is unlocked here, so 54 levels at 15 a page make 3 full pages and a fourth with
    // 9.
    EXPECT_EQ(menu.page()->maxpages, 4);
    EXPECT_TRUE(runner->heard.empty());
}

TEST_F(MenuTest, PagesTurnWithinTheirBoundsAndKeepTheirRecord) {
    completeLevels(54);
    play("20");
    Menu& menu = open("layouts.levels");
    ASSERT_EQ(menu.page()->page, 2);
    // The address is kept to show further down that coming back to the level page reuses this
    // record instead of building a new one.
    const LayoutPage* record = menu.page();

    app.state.call("prev");
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(menu.page()->page, 1);
    EXPECT_FALSE(menu.controlShown("prev"));
    // On page 1 the left arrow replays the page and stays there.
    app.state.call("prev");
    EXPECT_EQ(menu.mode(), Menu::Mode::outro);
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(menu.page()->page, 1);

    // Choosing the levels control on the level page keeps the record and returns to page 2.
    click(menu.controlCentre("levels"));
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(menu.page(), record);
    EXPECT_EQ(menu.page()->page, 2);

    click(menu.controlCentre("achievements"));
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(menu.module(), "layouts.achievements");
    EXPECT_EQ(menu.page()->items.size(), 21u);
    // All 21 achievements fit on one page, so there is nothing to turn to.
    EXPECT_FALSE(menu.controlShown("next"));
    EXPECT_TRUE(menu.controlShown("toggle"));
}

TEST_F(MenuTest, ChoosingALevelLoadsItThroughTheStateBeneath) {
    // Two completed levels offer levels 1 to 3 with no mini-games before them, so tile and level
    // numbers agree.
    completeLevels(2);
    play("2");
    Menu& menu = open("layouts.levels");
    click(menu.cellCentre(2));
    EXPECT_TRUE(untilClosed());
    EXPECT_TRUE(runner->heard.empty()) << "the level being played is not reloaded";

    open("layouts.levels");
    // The menu is fetched again, because the earlier reference belonged to the menu that has
    // closed.
    click(this->menu()->cellCentre(3));
    EXPECT_TRUE(untilClosed());
    EXPECT_EQ(runner->heard, (std::vector<std::string>{"load"}));
    EXPECT_EQ(runner->loaded, "3");
}

TEST_F(MenuTest, ChangingTheLanguageSwitchesTheLocaleBeforeTheRunnerResets) {
    ConsoleCapture console;
    Menu& menu = open("layouts.languages");
    ASSERT_FALSE(menu.page()->selected);
    // Items are indexed from 0 and cells from 1, so items[1] is the tile clicked next.
    ASSERT_EQ(menu.page()->items[1].value, "ar");
    click(menu.cellCentre(2));
    ASSERT_TRUE(untilClosed());
    EXPECT_EQ(runner->heard, (std::vector<std::string>{"reset"}));
    // The runner notes the language and the option at the moment reset reaches it. Finding ar in
    // both shows that they were switched before the call, not after it.
    EXPECT_EQ(runner->langAtReset, "ar");
    EXPECT_EQ(runner->optionAtReset, "ar");
    EXPECT_EQ(runtime.lang->code(), "ar");
    // Arabic aligns the hints to the right; choosing German at the end has to bring them back to
    // the left.
    EXPECT_EQ(runtime.hints->align, platform::Align::right);
    const LocaleTable& ar = *runtime.text->find("ar");
    EXPECT_EQ(runtime.hints->text(),
              ar.formatKey("format.status", {ar.formatKey("languages.title", {}),
                                             ar.formatKey("languages.name", {})}));
    EXPECT_FALSE(runtime.hints->ready()) << "an alert";
    EXPECT_TRUE(console.contains("entering menu"));
    EXPECT_TRUE(console.contains("exiting menu"));

    // The active language is the selected tile: choosing it closes and changes nothing.
    Menu& again = open("layouts.languages");
    EXPECT_EQ(again.page()->selected, 2u);
    EXPECT_EQ(again.page()->title, ar.formatKey("languages.choose", {}));
    click(again.cellCentre(2));
    ASSERT_TRUE(untilClosed());
    // Still the one reset from the first choice: picking the active language does not reach the
    // runner.
    EXPECT_EQ(runner->heard.size(), 1u);

    // Found by value, so the test does not depend on where German stands in the list. The index is
    // raised by 1 to match the numbering of cells.
    std::size_t de = 0;
    open("layouts.languages");
    for (std::size_t i = 0; i < this->menu()->page()->items.size(); ++i) {
        if (this->menu()->page()->items[i].value == "de") {
            de = i + 1;
        }
    }
    click(this->menu()->cellCentre(de));
    ASSERT_TRUE(untilClosed());
    EXPECT_EQ(runner->heard.size(), 2u);
    EXPECT_EQ(app.op.language, "de");
    EXPECT_EQ(runtime.hints->align, platform::Align::left);
}

TEST_F(MenuTest, ClosingTheLanguagePageWithoutChoosingKeepsNone) {
    open("layouts.languages");
    press(app.w / 2.0, app.h / 2.0, "middle");
    ASSERT_TRUE(untilClosed());
    // The option stays none, as no choice was made, although English is the locale in use.
    EXPECT_EQ(app.op.language, "none");
    EXPECT_EQ(runtime.lang->code(), "en");
    EXPECT_TRUE(runner->heard.empty());
}

} // namespace
} // namespace marbellow
