/*
 * Checks how command-line arguments and the stored options file become the platform configuration.
 * Each test puts a file, or something unreadable, into a temporary save folder, calls run(), and
 * compares the returned window settings and the kept options; console output tells a reported
 * problem from a silent fallback.
 */
#include "conf.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/random.hpp"
#include "support/console_capture.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace marbellow {
namespace {

class Configuration : public ::testing::Test {
  protected:
    // An empty text writes no file, so run("") uses whatever already stands at that path. Blank
    // text such as "   " does write one.
    PlatformConfig run(const std::string& stored, std::vector<std::string> arguments = {}) {
        if (!stored.empty()) {
            save.write("1.3.1/options.ser", stored);
        }
        platform::FileSystem fs({data.str(), save.str(), "marbellow"});
        Env env;
        Options op;
        App app(fs, clock, random, env, op);
        PlatformConfig config = configure(app, arguments);
        // The app and its options are local to this call, so the test's copy is taken before they
        // go.
        options = app.op;
        return config;
    }

    TempDir data;
    TempDir save;
    platform::SystemClock clock;
    platform::SystemRandom random{3};
    Options options;
};

TEST_F(Configuration, ResetIgnoresTheStoredOptionsWhereverItStands) {
    // The flag stands last, after another option and its value, and must still be found. The file
    // itself has to stay as it was.
    run("return { language = \"fr\" }", {"--data", "x", "--reset"});
    EXPECT_EQ(options.language, "none");
    EXPECT_EQ(save.readFile("1.3.1/options.ser"), "return { language = \"fr\" }");
}

TEST_F(Configuration, StoredOptionsShapeTheWindow) {
    PlatformConfig config = run(
        "return { windowed = true, x = 40, y = 50, width = 800, height = 600, aa = 4, vsync = 1,"
        " audio = false, terminal = true }");
    EXPECT_FALSE(config.fullscreen);
    EXPECT_TRUE(config.positioned);
    EXPECT_EQ(config.x, 40);
    EXPECT_EQ(config.y, 50);
    EXPECT_EQ(config.width, 800);
    EXPECT_EQ(config.height, 600);
    EXPECT_EQ(config.msaa, 4);
    EXPECT_EQ(config.vsync, 1);
    EXPECT_FALSE(config.audio);
    EXPECT_TRUE(config.console);
    EXPECT_EQ(config.title, "Marbellow");
    EXPECT_FALSE(config.joystick);
}

TEST_F(Configuration, FullscreenByDefaultAndMalformedFilesGiveDefaults) {
    ConsoleCapture console;
    // The text breaks off where a value is due, so it cannot be parsed: one console line names the
    // file and the defaults apply.
    PlatformConfig config = run("return { language = ");
    EXPECT_TRUE(config.fullscreen);
    EXPECT_FALSE(config.positioned);
    EXPECT_EQ(config.msaa, 2);
    EXPECT_EQ(options.language, "none");
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("1.3.1/options.ser"), std::string::npos);
}

TEST_F(Configuration, AFileThatIsNotATableCountsAsMissing) {
    ConsoleCapture console;
    // These texts parse but yield no table, so unlike a malformed file they print nothing.
    for (const char* text : {"return 5", "return", "   "}) {
        run(text);
        EXPECT_EQ(options.language, "none");
    }
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(Configuration, AnOptionsFileThatCannotBeReadIsReportedAndGivesDefaults) {
    // A folder at the file's path exists but cannot be read as a file, which must not pass for a
    // missing one.
    std::filesystem::create_directories(save.path() / "1.3.1/options.ser");
    ConsoleCapture console;
    PlatformConfig config = run("");
    EXPECT_TRUE(config.fullscreen);
    EXPECT_EQ(options.language, "none");
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("1.3.1/options.ser"), std::string::npos);
}

TEST_F(Configuration, AnOptionsFileWithoutReadPermissionIsReported) {
    // Permission bits do not stop the superuser, so the read would succeed and there would be no
    // error to check.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads every file";
    }
    save.write("1.3.1/options.ser", "return { language = \"fr\" }");
    std::filesystem::permissions(save.path() / "1.3.1/options.ser", std::filesystem::perms::none);
    ConsoleCapture console;
    run("");
    EXPECT_EQ(options.language, "none");
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("1.3.1/options.ser"), std::string::npos);
}

} // namespace
} // namespace marbellow
