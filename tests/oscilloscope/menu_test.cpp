#include "states/menu.hpp"
#include "support/player_fixture.hpp"

#include <algorithm>

namespace marbellow::test {

namespace {

class LevelMenu : public PlayerFixture {
  protected:
    void SetUp() override {
        makeHarness();
        harness->setDrawing(true);
        writeSong(folder() / "song.wav", tone(5));
        harness->start("1");
        frames(2);
    }
    Menu* menu() const { return dynamic_cast<Menu*>(harness->app.state.top()); }
    // Opens the level menu over the runner and gives its items' values.
    std::vector<std::string> openMenu() {
        const Value page("layouts.levels");
        harness->app.state.push("states.menu", {&page, 1});
        for (int i = 0; i < 200 && !menu()->inputOn(); ++i) {
            frames(1);
        }
        EXPECT_TRUE(menu()->inputOn());
        std::vector<std::string> values;
        for (const LayoutItem& item : menu()->page()->items) {
            values.push_back(item.value);
        }
        return values;
    }
    void closeMenu() {
        harness->app.state.call("pause", {});
        for (int i = 0; i < 200 && menu(); ++i) {
            frames(1);
        }
    }
    static bool offers(const std::vector<std::string>& items) {
        return std::find(items.begin(), items.end(), "oscilloscope") != items.end();
    }
};

// A new player has no music player in the menu; once a song has played there (the scene reached
// through level 44's secret exit), its tile starts the scene, but only while "/music/" exists.
TEST_F(LevelMenu, OffersTheSceneOnceASongHasPlayedWhileTheFolderExists) {
    EXPECT_FALSE(offers(openMenu()));
    closeMenu();

    harness->load("oscilloscope");
    frames(2);
    EXPECT_EQ(songsPlayed(), 1);
    harness->load("1");
    frames(2);
    const std::vector<std::string> items = openMenu();
    const auto at = std::find(items.begin(), items.end(), "oscilloscope");
    ASSERT_NE(at, items.end());
    const auto [x, y] = menu()->cellCentre(static_cast<std::size_t>(at - items.begin()) + 1);
    Value press[] = {Value("left"), Value(x), Value(y)};
    harness->app.state.call("press", press);
    harness->app.state.call("release", press);
    for (int i = 0; i < 200 && harness->title() != "oscilloscope"; ++i) {
        frames(1);
    }
    EXPECT_EQ(harness->title(), "oscilloscope");
    EXPECT_EQ(songsPlayed(), 2);

    harness->load("1");
    std::filesystem::remove_all(folder());
    frames(2);
    EXPECT_FALSE(offers(openMenu()));
}

// The master achievement offers it before any song has played.
TEST_F(LevelMenu, TheMasterAchievementOffersItToo) {
    harness->record().set("master_achievement", true);
    EXPECT_TRUE(offers(openMenu()));
}

} // namespace

} // namespace marbellow::test
