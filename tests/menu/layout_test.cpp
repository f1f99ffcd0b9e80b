/*
 * Checks that the menu's title, corner controls and hint balloons do not cover one another on
 * windows from square to very wide. Each test runs once per window shape: it switches the
 * language, pushes a page, steps it until input is on and then compares boxes measured from the
 * menu and the hints. The page is popped before the next one is shown, so a single menu is
 * examined at a time.
 */
#include "core/level/hints.hpp"
#include "core/save/progress.hpp"
#include "core/text/text.hpp"
#include "layouts/languages.hpp"
#include "support/menu_frame.hpp"

#include <array>
#include <ostream>
#include <sstream>

namespace marbellow {
namespace {

struct WindowShape {
    const char* name;
    int width, height;
    bool roomy; // wide enough for every English title at its full size
};

// GoogleTest finds this through argument-dependent lookup and prints the shape's name in failures
// instead of its raw bytes.
void PrintTo(const WindowShape& shape, std::ostream* out) {
    *out << shape.name;
}

std::string describe(const Menu::Box& box) {
    std::ostringstream out;
    out << "(" << box.left << ", " << box.top << ") " << box.width << " by " << box.height;
    return out.str();
}

// The comparisons are strict, so boxes that only share an edge, such as 0 to 10 and 10 to 20, do
// not overlap.
bool overlap(const Menu::Box& a, const Menu::Box& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

Menu::Box boxOf(const Hints::Outline& outline) {
    return {outline.left, outline.top, outline.width, outline.height};
}

constexpr std::array<const char*, 3> kPages{"layouts.levels", "layouts.languages",
                                            "layouts.achievements"};
constexpr std::array<const char*, 4> kTopControls{"quit", "toggle", "hint", "mute"};

// The menu on a window of the shape (a desktop larger than the window, as when playing in a
// window), with every level open so that the level page is full of tiles and goals.
class MenuWindow : public MenuFrame, public ::testing::WithParamInterface<WindowShape> {
  protected:
    // The flags and the count are set together, 54 of each, before any page is built from the
    // record.
    MenuWindow() : MenuFrame(GetParam().width, GetParam().height) {
        runtime.record->set("level_completed", Progress::listFlags(std::string(54, '1')));
        runtime.record->set("completed", 54);
    }
    // Resetting the hints clears any text left from before, so that it cannot be taken for a
    // balloon of the page under test.
    void speakIn(const std::string& code) {
        changeLanguage(app, runtime, code);
        runtime.hints->reset();
    }
    // Pushes the menu and steps it, undrawn, until its page is fully shown.
    Menu& show(const std::string& module) {
        Value name(module);
        app.state.push("states.menu", {&name, 1});
        // At most 20 steps of 0.1 s, so 2 s of menu time. A page that never accepts input ends the
        // loop and is reported by the expectation below instead of hanging the run.
        for (int i = 0; i < 20 && !menu()->inputOn(); ++i) {
            Value step(0.1);
            app.state.call("update", {&step, 1});
        }
        EXPECT_TRUE(menu()->inputOn()) << module;
        return *menu();
    }
    // Presses a tile, so that its balloon shows, releases away from it and draws the frame.
    std::optional<Hints::Outline> balloonOver(Menu& menu, std::size_t tile) {
        auto [x, y] = menu.cellCentre(tile);
        press(x, y);
        // A release far outside the window does not match the pressed tile, so nothing is chosen
        // and the menu stays open for the next tile.
        release(-1000, -1000);
        renderer.clear();
        // A step of zero draws without moving time on. The outline is read after the draw because
        // it describes what was last drawn.
        Value step(0.0);
        app.state.call("draw", {&step, 1});
        renderer.present();
        return runtime.hints->drawnOutline();
    }
};

TEST_P(MenuWindow, ThePageTitleFitsBetweenTheCornerControlsInEveryLanguage) {
    const WindowShape& shape = GetParam();
    for (const std::string& code : languageOrder(*runtime.text)) {
        speakIn(code);
        for (const char* module : kPages) {
            SCOPED_TRACE(code + " " + module);
            Menu& menu = show(module);
            const Menu::Box title = menu.titleBox();
            // The quit control's height sets the scale: the title is centred at half of it and may
            // be two thirds of it tall, so 40 for a control of 60.
            const double cp = menu.controlBox("quit").height;
            EXPECT_GT(title.width, 0);
            EXPECT_NEAR(title.left + title.width / 2, shape.width / 2.0, 0.5) << describe(title);
            EXPECT_NEAR(title.top + title.height / 2, cp / 2, 0.5) << describe(title);
            EXPECT_LE(title.height, 2 * cp / 3 + 1e-9) << describe(title);
            // Other languages and narrower windows may shrink the title, so only the upper limit
            // above applies to them.
            if (shape.roomy && code == "en") {
                EXPECT_NEAR(title.height, 2 * cp / 3, 1e-9) << "shrunk with room to spare";
            }
            // The toggle's slot counts whether or not the platform shows it.
            for (const char* control : kTopControls) {
                EXPECT_FALSE(overlap(title, menu.controlBox(control)))
                    << "title " << describe(title) << " over " << control << " "
                    << describe(menu.controlBox(control));
            }
            // Each page is pushed anew by show, so it has to leave the stack before the next one.
            app.state.pop();
        }
    }
}

TEST_P(MenuWindow, HoverBalloonsKeepClearOfThePageTitle) {
    for (const char* code : {"en", "ja"}) {
        speakIn(code);
        for (const char* module : kPages) {
            Menu& menu = show(module);
            const Menu::Box title = menu.titleBox();
            // Only the tiles of the page on view can be pressed: with 54 levels at 15 a page that
            // is 15, while a shorter list gives its own length. Tiles count from 1.
            const std::size_t tiles =
                std::min(menu.page()->items.size(), static_cast<std::size_t>(menu.page()->perpage));
            ASSERT_GT(tiles, 0u);
            for (std::size_t tile = 1; tile <= tiles; ++tile) {
                SCOPED_TRACE(std::string(code) + " " + module + " tile " + std::to_string(tile));
                const std::optional<Hints::Outline> balloon = balloonOver(menu, tile);
                ASSERT_TRUE(balloon);
                EXPECT_FALSE(overlap(boxOf(*balloon), title))
                    << "balloon " << describe(boxOf(*balloon)) << " over the title "
                    << describe(title);
                EXPECT_GE(balloon->top, 0);
                EXPECT_LE(balloon->top + balloon->height, GetParam().height);
            }
            app.state.pop();
        }
    }
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, hence 16_9 and not 16:9.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MenuWindow,
    ::testing::Values(WindowShape{"square", 600, 600, false}, WindowShape{"5_4", 750, 600, false},
                      WindowShape{"4_3", 800, 600, false}, WindowShape{"16_10", 960, 600, false},
                      WindowShape{"16_9", 1067, 600, true}, WindowShape{"21_9", 1400, 600, true},
                      WindowShape{"2_4", 1440, 600, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace marbellow
