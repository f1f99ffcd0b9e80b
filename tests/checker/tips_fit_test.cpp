// Every tip a level shows fits on screen in every language. The balloon's font follows the
// display's height (1080 pixels in the harness), so the check uses a 4:3 window two thirds of
// that display high, narrower than any full screen.

#include "core/level/game.hpp"
#include "core/level/hints.hpp"
#include "lvl/kit/events.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>
#include <string>

namespace marbellow::test {
namespace {

const char* const kLanguages[] = {"ar", "bg", "cz", "da", "de", "en",    "es", "fr", "hu",
                                  "it", "ja", "ko", "nl", "pl", "pt_br", "ru", "sv", "uk"};

TEST(LevelTips, EveryTipOfEveryLevelFitsTheWindowInEveryLanguage) {
    constexpr int kWidth = 960;
    for (const char* language : kLanguages) {
        LevelHarness harness({.width = kWidth, .height = 720, .language = language});
        for (const std::string& name : harness.runtime.levels.names()) {
            const LevelDefPtr def = harness.runtime.levels.get(name);
            if (def->texts.empty()) {
                continue;
            }
            harness.start(name);
            for (const std::string& key : def->texts) {
                SCOPED_TRACE(std::string(language) + ", level " + name + ", " + key);
                harness.runtime.hints->reset();
                kit::showTip(harness.level(), {5, key, 55, 0, 0.3});
                harness.frame();
                const auto box = harness.runtime.hints->drawnOutline();
                ASSERT_TRUE(box) << "no balloon drawn";
                EXPECT_GE(box->left, 0);
                EXPECT_LE(box->left + box->width, kWidth);
            }
        }
    }
}

} // namespace
} // namespace marbellow::test
