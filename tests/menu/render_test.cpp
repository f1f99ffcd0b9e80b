#include "core/level/hints.hpp"
#include "layouts/languages.hpp"
#include "platform/graphics/image.hpp"
#include "support/menu_frame.hpp"

namespace marbellow {
namespace {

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
    EXPECT_EQ(runtime.hints->text(), runtime.text->find("ja")->formatKey("languages.name", {}));
}

TEST_F(MenuPicture, TheAchievementPageInArabicHasRightAlignedBalloons) {
    changeLanguage(app, runtime, "ar");
    runtime.hints->reset();
    const platform::ImageData image = picture("layouts.achievements", 10, "achievements_ar.png");
    EXPECT_EQ(runtime.hints->align, platform::Align::right);
    EXPECT_NE(image.pixel(480, 270), image.pixel(4, 270));
}

TEST_F(MenuPicture, TheAchievementPageInEnglish) {
    runtime.record->set("distance", 1200.0);
    runtime.record->set("moon_achievement", true);
    picture("layouts.achievements", 3, "achievements.png");
}

} // namespace
} // namespace marbellow
