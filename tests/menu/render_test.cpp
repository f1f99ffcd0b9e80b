/*
 * Opens menu pages on an offscreen window, reads the drawn pixels back, and checks their colours
 * and brightness together with the balloon state left in the runtime's hints. A picture comes from
 * opening a page, pressing a tile, releasing far outside it, and taking a snapshot. The
 * achievement test compares two snapshots of the same page, taken before and after records are
 * set, so the first menu is popped before the second opens.
 */
#include "core/level/hints.hpp"
#include "layouts/languages.hpp"
#include "platform/graphics/image.hpp"
#include "support/menu_frame.hpp"

namespace marbellow {
namespace {

// Takes one byte out of a packed pixel: for 0x402010, shift 16 gives 0x40 and shift 0 gives 0x10.
unsigned char channel(unsigned pixel, int shift) {
    return static_cast<unsigned char>((pixel >> shift) & 0xff);
}

class MenuPicture : public MenuFrame {
  protected:
    // Opens the page, hovers a tile so its balloon shows, and writes the frame.
    platform::ImageData picture(const std::string& module, std::size_t tile,
                                const std::string& file) {
        Menu& menu = open(module);
        auto [x, y] = menu.cellCentre(tile);
        press(x, y);
        // The release lands far off the page, so it does not complete a click on the tile that was
        // pressed.
        release(-1000, -1000);
        return snapshot(file);
    }
};

TEST_F(MenuPicture, TheLanguagePageShowsFlagsOnDuskBlue) {
    const platform::ImageData image = picture("layouts.languages", 11, "languages.png");
    ASSERT_EQ(image.width, 960);
    // The corner between the controls shows the background, a dark blue; never plain black.
    const unsigned corner = image.pixel(480, 4);
    EXPECT_GT(channel(corner, 16), channel(corner, 0));
    EXPECT_GT(channel(corner, 16), 0);
    // The expected name is looked up in the "ja" table itself, so the balloon must show the
    // language's own name, not its name in the current language.
    EXPECT_EQ(runtime.hints->text(), runtime.text->find("ja")->formatKey("languages.name", {}));
}

TEST_F(MenuPicture, TheAchievementPageInArabicHasRightAlignedBalloons) {
    changeLanguage(app, runtime, "ar");
    runtime.hints->reset();
    const platform::ImageData image = picture("layouts.achievements", 10, "achievements_ar.png");
    EXPECT_EQ(runtime.hints->align, platform::Align::right);
    EXPECT_NE(image.pixel(480, 270), image.pixel(4, 270));
}

// The summed brightness of the square of half-side r around a point.
long brightness(const platform::ImageData& image, std::pair<double, double> at, int r) {
    // Both bounds are inclusive, so r = 11 sums 23 by 23 pixels. The loops do not clip to the
    // image, so the point must lie at least r pixels from each edge.
    long sum = 0;
    for (int y = static_cast<int>(at.second) - r; y <= static_cast<int>(at.second) + r; ++y) {
        for (int x = static_cast<int>(at.first) - r; x <= static_cast<int>(at.first) + r; ++x) {
            const unsigned p = image.pixel(x, y);
            sum += channel(p, 0) + channel(p, 8) + channel(p, 16);
        }
    }
    return sum;
}

TEST_F(MenuPicture, TheAchievementPageInEnglishLightensTheEarnedTilesOnly) {
    open("layouts.achievements");
    const platform::ImageData none = snapshot("achievements_none.png");
    app.state.pop();
    runtime.record->set("distance", 1200.0);       // earns the first distance, the third tile
    runtime.record->set("moon_achievement", true); // the seventh tile
    Menu& menu = open("layouts.achievements");
    const platform::ImageData earned = snapshot("achievements_earned.png");
    // Neighbouring centres 60 pixels apart give r = 27 and a square 55 wide, which stays clear of
    // the next tile's square.
    const int r = static_cast<int>((menu.cellCentre(2).first - menu.cellCentre(1).first) * 0.45);
    ASSERT_GT(r, 10);
    for (std::size_t tile = 1; tile <= 21; ++tile) {
        SCOPED_TRACE(tile);
        const auto at = menu.cellCentre(tile);
        if (tile == 3 || tile == 7) {
            EXPECT_GT(brightness(earned, at, r), brightness(none, at, r));
        } else {
            // Tiles not earned must match exactly, so nothing inside these squares may change with
            // time between the two snapshots.
            EXPECT_EQ(brightness(earned, at, r), brightness(none, at, r));
        }
    }

    press(menu.cellCentre(3).first, menu.cellCentre(3).second);
    release(-1000, -1000);
    EXPECT_NE(snapshot("achievements.png").pixels, earned.pixels) << "the hovered tile's balloon";
}

} // namespace
} // namespace marbellow
