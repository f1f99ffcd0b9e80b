#include "core/save/progress.hpp"
#include "core/text/text.hpp"
#include "states/credits.hpp"
#include "states/menu.hpp"
#include "states/registry.hpp"
#include "support/artifacts.hpp"
#include "support/headless_app.hpp"
#include "support/screen_frame.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace marbellow {
namespace {

// The real states on their own offscreen window, as the game shows them on a desktop of the
// window's size.
class Screen : protected test::HeadlessApp {
  public:
    Screen(int width, int height, bool loaded) : HeadlessApp("first screens", width, height, 5) {
        app.dw = width;
        app.dh = height;
        if (loaded) {
            test::runStartupLoader(app, runtime);
        }
        defineStates(app, runtime);
    }
    ~Screen() {
        while (app.state.top()) {
            app.state.pop();
        }
    }
    void push(const std::string& state, std::initializer_list<Value> args = {}) {
        std::vector<Value> values(args);
        app.state.push(state, values);
    }
    void update(double dt) {
        Value step(dt);
        app.state.call("update", {&step, 1});
    }
    void press(double x, double y) {
        Value args[] = {Value("left"), Value(x), Value(y)};
        app.state.call("press", args);
        args[1] = Value(-1000.0);
        args[2] = Value(-1000.0);
        app.state.call("release", args);
    }
    platform::ImageData picture(const std::string& name) {
        renderer.clear();
        Value step(0.0);
        app.state.call("draw", {&step, 1});
        platform::ImageData pixels = renderer.readPixels();
        renderer.present();
        test::saveArtifact(pixels, "first_screens/" + name);
        return pixels;
    }
    App& application() { return app; }
    Runtime& game() { return runtime; }
};

platform::ImageData splash() {
    Screen screen(800, 450, false);
    screen.push("states.splash");
    for (int i = 0; i < 6; ++i) {
        screen.update(0.25); // to the end of the intro, the picture at its fullest
    }
    return screen.picture("splash.png");
}

// A menu page with every level open, the balloon of a tile of its top row showing.
platform::ImageData menu(int width, int height, const char* module, std::size_t tile,
                         const std::string& name) {
    Screen screen(width, height, true);
    screen.game().record->set("level_completed", Progress::listFlags(std::string(54, '1')));
    screen.game().record->set("completed", 54);
    screen.push("states.menu", {Value(module)});
    auto* shown = dynamic_cast<Menu*>(screen.application().state.top());
    for (int i = 0; i < 20 && !shown->inputOn(); ++i) {
        screen.update(0.1);
    }
    auto [x, y] = shown->cellCentre(tile);
    screen.press(x, y);
    return screen.picture(name);
}

// The roll with the libraries and fonts in view.
platform::ImageData credits() {
    Screen screen(800, 450, true);
    const std::string text = *screen.application().read("credits.txt");
    const std::vector<CreditLine> lines = parseCredits(text, *screen.game().lang);
    const auto heading = std::ranges::find_if(lines, [&](const CreditLine& line) {
        return line.text == screen.game().lang->formatKey("credits.libraries", {});
    });
    EXPECT_NE(heading, lines.end());
    screen.push("states.credits", {Value("credits.txt"), Value(167)});
    const double line = 450 / 8.0;
    const double distance = static_cast<double>(lines.size()) * line + 450;
    // The heading's top at the window's top edge, the lines below it filling the window.
    const double rolled = static_cast<double>(heading - lines.begin() + 1) * line + 450 - line / 2;
    screen.update(5 + 162 * rolled / distance);
    return screen.picture("credits.png");
}

// Box-filters the picture to the height, keeping its shape.
platform::ImageData shrunk(const platform::ImageData& from, int height) {
    platform::ImageData to;
    to.height = height;
    to.width = from.width * height / from.height;
    to.pixels.resize(static_cast<std::size_t>(to.width) * to.height * 4);
    const double step = static_cast<double>(from.height) / height;
    for (int y = 0; y < to.height; ++y) {
        for (int x = 0; x < to.width; ++x) {
            const int x0 = static_cast<int>(x * step), x1 = std::max(x0 + 1, int((x + 1) * step));
            const int y0 = static_cast<int>(y * step), y1 = std::max(y0 + 1, int((y + 1) * step));
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < std::min(y1, from.height); ++sy) {
                for (int sx = x0; sx < std::min(x1, from.width); ++sx) {
                    const unsigned p = from.pixel(sx, sy);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += (p >> (8 * c)) & 0xff;
                    }
                }
            }
            const unsigned count = static_cast<unsigned>((std::min(y1, from.height) - y0) *
                                                         (std::min(x1, from.width) - x0));
            for (int c = 0; c < 4; ++c) {
                to.pixels[(static_cast<std::size_t>(y) * to.width + x) * 4 + c] =
                    static_cast<unsigned char>(sum[c] / count);
            }
        }
    }
    return to;
}

// Rows of pictures, each row as high as the cell, on a dark grey sheet with a gap around each.
platform::ImageData sheet(const std::vector<std::vector<platform::ImageData>>& rows, int cell) {
    constexpr int gap = 8;
    std::vector<std::vector<platform::ImageData>> cells;
    int width = 0;
    for (const auto& row : rows) {
        cells.emplace_back();
        int rowWidth = gap;
        for (const platform::ImageData& picture : row) {
            cells.back().push_back(shrunk(picture, cell));
            rowWidth += cells.back().back().width + gap;
        }
        width = std::max(width, rowWidth);
    }
    platform::ImageData out;
    out.width = width;
    out.height = gap + static_cast<int>(rows.size()) * (cell + gap);
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 48);
    int top = gap;
    for (const auto& row : cells) {
        int left = gap;
        for (const platform::ImageData& picture : row) {
            for (int y = 0; y < picture.height; ++y) {
                std::copy_n(
                    &picture.pixels[static_cast<std::size_t>(y) * picture.width * 4],
                    picture.width * 4,
                    &out.pixels[(static_cast<std::size_t>(top + y) * out.width + left) * 4]);
            }
            left += picture.width + gap;
        }
        top += cell + gap;
    }
    for (std::size_t i = 3; i < out.pixels.size(); i += 4) {
        out.pixels[i] = 255;
    }
    return out;
}

// The first screens a player meets, side by side in one picture for people to judge together:
// the splash and the credits' roll, the level menu on a 4:3 and the language menu on a 21:9
// window.
TEST(FirstScreens, ContactSheet) {
    const std::vector<std::vector<platform::ImageData>> rows{
        {splash(), credits()},
        {menu(800, 600, "layouts.levels", 3, "menu_4_3.png"),
         menu(1400, 600, "layouts.languages", 4, "menu_21_9.png")}};
    for (const auto& row : rows) {
        for (const platform::ImageData& picture : row) {
            EXPECT_GT(test::brighterIn(picture, 0, 0, picture.width, picture.height, 100), 1000)
                << "a picture came out dark";
        }
    }
    test::saveArtifact(sheet(rows, 360), "first_screens.png");
}

} // namespace
} // namespace marbellow
