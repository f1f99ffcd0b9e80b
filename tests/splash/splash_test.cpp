#include "core/audio/sfx.hpp"
#include "core/runtime.hpp"
#include "defs/options.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "states/registry.hpp"
#include "states/splash.hpp"
#include "support/artifacts.hpp"
#include "support/console_capture.hpp"
#include "support/headless_app.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace marbellow {
namespace {

// Stands in for the level runner and the menu: prints what it was entered with.
class Recorder final : public State {
  public:
    explicit Recorder(std::string line) {
        on("enter", [line](Args args) {
            log(line, args.empty() ? std::string() : args[0].asString());
            return Value();
        });
    }
};

// The splash over a game data tree, on an offscreen window, with a fresh save folder, driven
// with fixed frame times.
class SplashRun : public ::testing::Test, protected test::HeadlessApp {
  protected:
    explicit SplashRun(std::string dataFolder = std::getenv("MARBELLOW_DATA"))
        : HeadlessApp("splash", 320, 240, 5, std::move(dataFolder)) {
        defineStates(app, runtime);
        app.state.define("states.play",
                         [] { return std::make_unique<Recorder>("loading level:"); });
        app.state.define("states.menu", [] { return std::make_unique<Recorder>("menu page:"); });
    }
    ~SplashRun() override {
        while (app.state.top()) {
            app.state.pop();
        }
        Console::setStamp({});
    }

    Splash& start() {
        app.state.push("states.splash");
        return dynamic_cast<Splash&>(*app.state.top());
    }
    void update(double dt) {
        Value arg(dt);
        app.state.call("update", {&arg, 1});
    }
    platform::ImageData frame() {
        renderer.clear();
        app.state.call("draw");
        platform::ImageData pixels = renderer.readPixels();
        renderer.present();
        return pixels;
    }
};

struct Step {
    Splash::Mode mode;
    double percent;
};

bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected,
             std::string& missing) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        if (at < expected.size() && line == expected[at]) {
            ++at;
        }
    }
    missing = at < expected.size() ? expected[at] : "";
    return at == expected.size();
}

TEST_F(SplashRun, ModesFollowTheTimelineWithASettleFrameEach) {
    ConsoleCapture console;
    Splash& splash = start();
    std::vector<Step> steps;
    while (app.state.top() == &splash && steps.size() < 10000) {
        update(0.25);
        steps.push_back({splash.mode(), splash.percent()});
    }
    ASSERT_NE(app.state.top(), &splash);

    using M = Splash::Mode;
    // One loader resume per frame: 1 before the fonts, 3 after them, 1 per pre-loaded file.
    const std::size_t files =
        runtime.sfx->files().size() + app.getdir("gfx/png/250/common", "png").size() +
        app.getdir("gfx/ser/common", "ser").size() + app.getdir("gfx/ser/ui", "ser").size();
    const std::size_t resumes = 4 + files;
    auto outro = [](double t) { return 1 - std::exp2(10 * (t / 1.5 - 1)); };
    std::vector<Step> expected{
        {M::begin, 0}, {M::intro, 0}, {M::intro, 0}, {M::intro, 1 / 3.0}, {M::intro, 2 / 3.0}};
    // The change to loading, its settle frame, then every resume but the finishing one.
    expected.insert(expected.end(), resumes + 1, Step{M::loading, 1});
    for (Step s :
         {Step{M::outro, 1}, Step{M::outro, 1}, Step{M::outro, outro(0.25)},
          Step{M::outro, outro(0.5)}, Step{M::outro, outro(0.75)}, Step{M::outro, outro(1.0)},
          Step{M::outro, outro(1.25)}, Step{M::finish, 0}, Step{M::finish, 0}}) {
        expected.push_back(s);
    }
    // The update after the last settle frame pops the splash.
    ASSERT_EQ(steps.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(steps[i].mode, expected[i].mode) << "update " << i + 1;
        EXPECT_NEAR(steps[i].percent, expected[i].percent, 1e-12) << "update " << i + 1;
    }

    std::string missing;
    EXPECT_TRUE(inOrder(console.lines(),
                        {"starting splash sequence", "loading started", "loading fonts",
                         "loading complete", "ending splash sequence", "loading level: title",
                         "no locale selected", "menu page: layouts.languages"},
                        missing))
        << "missing: " << missing;
    EXPECT_EQ(app.state.size(), 2u);
}

TEST_F(SplashRun, TheOutroEasesFromNearlyFullToNothing) {
    Splash& splash = start();
    while (splash.mode() != Splash::Mode::outro) {
        update(0.25);
    }
    update(0.25); // the settle frame
    update(0);
    EXPECT_NEAR(splash.percent(), 1 - std::exp2(-10), 1e-12);
    update(1.5);
    EXPECT_EQ(splash.percent(), 0);
    EXPECT_EQ(splash.mode(), Splash::Mode::finish);
}

// The program skips a loader frame whose picture is already on screen; a picture that is not
// (the first loader frame after a mode change drew nothing yet, a resized window, the outro)
// is drawn again.
TEST_F(SplashRun, OnlyTheLoadersStillPictureCountsAsShownAlready) {
    Splash& splash = start();
    while (splash.mode() != Splash::Mode::loading) {
        EXPECT_FALSE(splash.pictureStillShown());
        update(0.25);
        frame();
    }
    EXPECT_TRUE(splash.pictureStillShown()) << "the intro's last frame showed the full picture";
    update(0.25);
    ASSERT_EQ(splash.mode(), Splash::Mode::loading);
    EXPECT_TRUE(splash.pictureStillShown());

    app.w = 400;
    EXPECT_FALSE(splash.pictureStillShown()) << "a resized window needs a new picture";
    frame();
    EXPECT_TRUE(splash.pictureStillShown());

    while (splash.mode() == Splash::Mode::loading) {
        update(0.25);
    }
    EXPECT_FALSE(splash.pictureStillShown()) << "the outro moves";
}

TEST_F(SplashRun, TheLanguagePageOpensOnlyWhenNoLanguageWasEverChosen) {
    app.op.language = "de";
    ConsoleCapture console;
    Splash& splash = start();
    while (app.state.top() == &splash) {
        update(0.5);
    }
    EXPECT_EQ(app.state.size(), 1u);
    EXPECT_EQ(app.state.top()->name(), "states.play");
    EXPECT_FALSE(console.contains("no locale selected"));
    EXPECT_FALSE(console.contains("menu page:"));
}

TEST_F(SplashRun, TheIntroSoundPlaysOnlyWithAudioOn) {
    for (bool audio : {true, false}) {
        // A real mixer (on the null device) holds the voice nobody else keeps.
        mixer.reset();
        mixer = platform::Mixer::open(true);
        ASSERT_FALSE(mixer->isSilent());
        app.mixer = mixer.get();
        app.op.audio = audio;
        start();
        EXPECT_EQ(mixer->voices(), audio ? 1u : 0u) << "audio " << audio;
        app.state.pop();
    }
}

void writePng(const platform::ImageData& image, const std::string& name) {
    test::saveArtifact(image, name);
}

TEST_F(SplashRun, ThePictureBuildsUpFromBlack) {
    start();
    const platform::ImageData first = frame();
    writePng(first, "splash_start.png");
    for (int y = 0; y < first.height; y += 7) {
        for (int x = 0; x < first.width; x += 7) {
            ASSERT_EQ(first.pixel(x, y) & 0xffffffu, 0u) << x << "," << y;
        }
    }

    for (int i = 0; i < 6; ++i) {
        update(0.25); // to the end of the intro: the loader is made, not yet resumed
    }
    const platform::ImageData full = frame();
    writePng(full, "splash_full.png");
    auto rgb = [&full](int x, int y) {
        unsigned p = full.pixel(x, y);
        return std::array<int, 3>{int(p & 0xff), int(p >> 8 & 0xff), int(p >> 16 & 0xff)};
    };
    // The band across the middle is a warm glow over the sky, not a saturated red stripe.
    for (int x : {4, 315}) {
        auto [r, g, b] = rgb(x, 120);
        EXPECT_GT(r, g) << x;
        EXPECT_GT(r, b) << x;
        EXPECT_GT(std::min(g, b) * 4, r) << x;
    }
    // Above the band, the dusk sky: blue at the top, orange towards the bottom.
    auto [tr, tg, tb] = rgb(160, 4);
    EXPECT_GT(tb, tr);
    auto [br, bg, bb] = rgb(160, 236);
    EXPECT_GT(br, bb);
    // The lettering stands dark against the logo's sun across the middle line; the sun shows
    // bright just above and below it.
    int darkest = 765, brightestBeside = 0;
    for (int x = 100; x < 220; ++x) {
        auto [r, g, b] = rgb(x, 120);
        darkest = std::min(darkest, r + g + b);
    }
    for (int y : {96, 144}) {
        for (int x = 150; x < 170; ++x) {
            auto [r, g, b] = rgb(x, y);
            brightestBeside = std::max(brightestBeside, r + g + b);
        }
    }
    EXPECT_LT(darkest, 90);
    EXPECT_GT(brightestBeside, 600);
}

// A data tree with the locales, the splash pictures and the title's lettering, but without the
// fonts; copied afresh for every test.
class SplashWithoutFonts : public SplashRun {
  protected:
    SplashWithoutFonts() : SplashRun(makeTree()) {}
    static std::string makeTree() {
        static TempDir tree;
        const std::filesystem::path real = std::getenv("MARBELLOW_DATA");
        std::filesystem::create_directories(tree.path() / "gfx/ser/lvl");
        const auto recursive = std::filesystem::copy_options::recursive |
                               std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy(real / "lang", tree.path() / "lang", recursive);
        std::filesystem::copy(real / "gfx/static", tree.path() / "gfx/static", recursive);
        std::filesystem::copy(real / kLettering, tree.path() / kLettering, recursive);
        return tree.str();
    }
    static constexpr const char* kLettering = "gfx/ser/lvl/title-en.ser";
    // The picture at its fullest, at the end of the intro.
    platform::ImageData fullPicture() {
        start();
        for (int i = 0; i < 6; ++i) {
            update(0.25);
        }
        platform::ImageData picture = frame();
        app.state.pop();
        return picture;
    }
};

TEST_F(SplashWithoutFonts, ALoaderFailureEndsTheGameWithItsText) {
    Splash& splash = start();
    std::string failure;
    for (int i = 0; i < 20 && failure.empty(); ++i) {
        try {
            update(0.25);
        } catch (const GameError& error) {
            failure = error.what();
        }
    }
    EXPECT_EQ(failure, "loading failed: /fonts/NotoSans-Bold.ttf");
    EXPECT_EQ(app.state.top(), &splash) << "nothing follows the splash";
    EXPECT_EQ(app.state.size(), 1u);
}

TEST_F(SplashWithoutFonts, TheTitleLetteringStandsAcrossTheMiddleOfTheLogo) {
    const platform::ImageData with = fullPicture();
    writePng(with, "splash_lettering.png");
    std::filesystem::remove(std::filesystem::path(fs.dataDir()) / kLettering);
    const platform::ImageData without = fullPicture();
    auto sum = [](unsigned p) { return int(p & 0xff) + int(p >> 8 & 0xff) + int(p >> 16 & 0xff); };
    int left = with.width, right = -1, top = with.height, bottom = -1;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) {
                continue;
            }
            ASSERT_LT(sum(with.pixel(x, y)), sum(without.pixel(x, y))) << x << "," << y;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, left) << "the lettering drew nothing";
    const double width = right - left + 1, height = bottom - top + 1;
    EXPECT_NEAR((left + right) / 2.0, 160, 2);
    EXPECT_NEAR((top + bottom) / 2.0, 120, 2);
    // Most of the logo's breadth (two thirds of the window's height), inside it, one undistorted
    // line of letters.
    EXPECT_GT(width, 120);
    EXPECT_LE(width, 160);
    EXPECT_GT(width / height, 5);
    EXPECT_LT(width / height, 7);
}

} // namespace
} // namespace marbellow
