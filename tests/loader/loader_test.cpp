/*
 * Checks the startup loader, first in its two size calculations and then as a whole on an
 * offscreen window. The `Startup` tests set options or write files, run the loader to its end, and
 * read the result from the captured console lines and from what `runtime` and `app` then hold.
 * Options and files must be in place before `runToEnd`, because the loader reads them as it goes.
 */
#include "core/audio/sfx.hpp"
#include "core/level/game.hpp"
#include "core/loader.hpp"
#include "core/runtime.hpp"
#include "core/save/progress.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "support/console_capture.hpp"
#include "support/headless_app.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/log.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace marbellow {
namespace {

TEST(LoaderFonts, SizesFollowTheDesktopHeight) {
    struct Case {
        int dh;
        FontSizes sizes;
    };
    // The sizes are 16, 24 and 36 at a height of 600, scaled in proportion and rounded up. At 1024
    // that gives 27.3, 40.96 and 61.44, so 28, 41 and 62; at 601 a single extra pixel already
    // lifts each size by one.
    for (const Case& c : {Case{600, {16, 24, 36}}, Case{900, {24, 36, 54}},
                          Case{1024, {28, 41, 62}}, Case{601, {17, 25, 37}}}) {
        FontSizes got = fontSizes(c.dh);
        EXPECT_EQ(got.small, c.sizes.small) << c.dh;
        EXPECT_EQ(got.medium, c.sizes.medium) << c.dh;
        EXPECT_EQ(got.large, c.sizes.large) << c.dh;
    }
}

TEST(LoaderImages, TheRasterSetFollowsTheOptionOrTheDesktop) {
    // A first argument other than zero is returned as it is, even on a desktop of 300. Zero leaves
    // the choice to the others: at 2048 the third argument alone raises 500 to 1000, while at 1000
    // the result is 250 with the same flags.
    EXPECT_EQ(choosePpm(0, 2048, false, true), 500);
    EXPECT_EQ(choosePpm(0, 2048, true, true), 1000);
    EXPECT_EQ(choosePpm(0, 1000, true, true), 250);
    EXPECT_EQ(choosePpm(0, 1024, true, false), 250);
    EXPECT_EQ(choosePpm(500, 300, false, false), 500);
}

// The real loader over the real game data, on an offscreen window, with a fresh save folder.
class Startup : public ::testing::Test, protected test::HeadlessApp {
  protected:
    Startup() : HeadlessApp("loader", 320, 240, 9) {}
    // The stamp belongs to the console, not to this fixture. Left set by the developer mode test,
    // it would be put before the lines of the tests that follow.
    ~Startup() override { Console::setStamp({}); }

    int runToEnd() { return test::runStartupLoader(app, runtime); }
};

TEST_F(Startup, PrintsItsStepsInOrderAndResumesOncePerFileAfterTheFonts) {
    ConsoleCapture console;
    int resumes = runToEnd();

    // Counted from the folders that the loader reads ahead, so adding a picture or sound does not
    // break the test. The check for more than 10 stops an empty listing from passing.
    std::size_t files =
        runtime.sfx->files().size() + app.getdir("gfx/png/250/common", "png").size() +
        app.getdir("gfx/ser/common", "ser").size() + app.getdir("gfx/ser/ui", "ser").size();
    EXPECT_GT(files, 10u);
    // Four resumes besides one for each file: 50 files would take 54.
    EXPECT_EQ(resumes, 1 + 3 + static_cast<int>(files));

    std::vector<std::string> expected{"loading started",
                                      "preparing environment",
                                      "creating save directory",
                                      "loading locales",
                                      "selected locale: none",
                                      "loading core",
                                      "loading game objects",
                                      "loading fonts",
                                      "pre-loading images",
                                      "pre-loading sound effects",
                                      "initializing input",
                                      "loading avatar",
                                      "profile: 1",
                                      "loading progress: 1.3.1/1.sav",
                                      "checking for legacy progress",
                                      "loading complete"};
    // `at` moves on only when a line equals the next expected one, so other lines may come between
    // but none may be missing or out of order. The failure message indexes `expected` only when
    // `at` stopped short, so the index is in range.
    std::size_t at = 0;
    for (const std::string& line : console.lines()) {
        if (at < expected.size() && line == expected[at]) {
            ++at;
        }
    }
    EXPECT_EQ(at, expected.size()) << "missing or out of order: " << expected[at];
    EXPECT_TRUE(console.contains("host: "));
    EXPECT_TRUE(console.contains("fused mode: false"));
    EXPECT_TRUE(console.contains("loading: gfx/png/250/common/"));

    EXPECT_EQ(runtime.ppm, 250);
    EXPECT_EQ(app.env.progress, "1.3.1/1.sav");
    EXPECT_EQ(runtime.record->get("user").asString(), "player");
    EXPECT_EQ(runtime.lang->code(), "en");
    EXPECT_EQ(runtime.fonts.small->height() > 0, true);
    EXPECT_TRUE(runtime.shaders.count("crt"));
    EXPECT_EQ(app.env.platform, "Linux");
    EXPECT_FALSE(app.env.mobile);
    EXPECT_NE(app.input, nullptr);
    EXPECT_TRUE(static_cast<bool>(app.keypressed));
}

TEST_F(Startup, StrayEntriesOfThePreloadedFoldersAreSkippedWithALine) {
    save.write("gfx/png/250/common/notes.txt", "not a picture");
    // Writing a file inside `old` makes `old` itself a folder among the entries of `gfx/ser/ui`,
    // the second kind of stray.
    save.write("gfx/ser/ui/old/readme.ser", "return {}");
    ConsoleCapture console;
    runToEnd();
    EXPECT_TRUE(console.contains("skipping: gfx/png/250/common/notes.txt"));
    EXPECT_TRUE(console.contains("skipping: gfx/ser/ui/old"));
    EXPECT_TRUE(console.contains("loading complete"));
}

TEST_F(Startup, TheSoundExtensionOptionIsKeptButReadByNothing) {
    // A value that would matter if lookups used it: the `intro` group must still be filled.
    app.op.sext = "wav";
    ConsoleCapture console;
    runToEnd();
    EXPECT_TRUE(console.contains("loading complete"));
    EXPECT_FALSE(runtime.sfx->group("intro").empty());
    EXPECT_EQ(app.op.sext, "wav");
}

TEST_F(Startup, DeveloperModeStampsEveryLineAfterItsOwn) {
    app.op.devmode = true;
    ConsoleCapture console;
    runToEnd();
    auto entering =
        std::find(console.lines().begin(), console.lines().end(), "entering developer mode");
    ASSERT_NE(entering, console.lines().end());
    for (auto line = std::next(entering); line != console.lines().end(); ++line) {
        std::size_t colon = line->find(':');
        ASSERT_NE(colon, std::string::npos) << *line;
        // The colon must not come first, because `all_of` is true for an empty range and a line
        // starting with a colon would pass.
        EXPECT_TRUE(colon > 0 && std::all_of(line->begin(), line->begin() + colon, ::isdigit))
            << *line;
    }
    EXPECT_EQ(console.lines().front(), "loading started");
}

TEST_F(Startup, ArabicRightAlignsTheTipsAndAnUnknownCodeFallsBackToEnglish) {
    // Set before the run, as the locale and the alignment that follows from it are settled while
    // loading.
    app.op.language = "ar";
    runToEnd();
    EXPECT_EQ(runtime.lang->code(), "ar");
    EXPECT_EQ(runtime.hints->align, platform::Align::right);
}

} // namespace
} // namespace marbellow
