#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/random.hpp"
#include "support/console_capture.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace marbellow {
namespace {

// A game data folder and a save folder laid over it, with the app's file functions.
class Files : public ::testing::Test {
  protected:
    Files() {
        data.write("gfx/png/500/ball.png", "data ball");
        data.write("lvl/ser/1.ser", "return { bodies = {} }");
        data.write("music/a.ogg", "");
        data.write("music/b.ogg.part", "");
        data.write("music/c.OGG", "");
        data.write("music/noext", "");
        data.write("music/d.ogg", "");
        fs = std::make_unique<platform::FileSystem>(
            platform::FileSystem::Config{data.str(), save.str(), "marbellow"});
        app = std::make_unique<App>(*fs, clock, random, env, op);
    }

    TempDir data;
    TempDir save;
    platform::SystemClock clock;
    platform::SystemRandom random{1};
    std::unique_ptr<platform::FileSystem> fs;
    Env env;
    Options op;
    std::unique_ptr<App> app;
};

TEST_F(Files, LeadingSlashChangesNothing) {
    EXPECT_EQ(app->read("/gfx/png/500/ball.png"), "data ball");
    EXPECT_EQ(app->read("gfx/png/500/ball.png"), "data ball");
    EXPECT_TRUE(app->exists("/gfx/png/500/"));
    EXPECT_TRUE(app->exists("gfx/png/500"));
}

TEST_F(Files, GetdirFiltersByExactExtension) {
    auto names = app->getdir("/music/", "ogg");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.ogg", "d.ogg"}));
    EXPECT_EQ(app->getdir("music").size(), 5u);
}

TEST_F(Files, GetdirOfAMissingFolderIsEmptyAndSilent) {
    ConsoleCapture console;
    EXPECT_TRUE(app->getdir("/nothing/here/").empty());
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(Files, TheSaveFolderHidesGameDataOfTheSamePath) {
    ASSERT_TRUE(app->mkdir("gfx/png/500"));
    ASSERT_TRUE(app->save("/gfx/png/500/ball.png", "saved ball"));
    EXPECT_EQ(app->read("gfx/png/500/ball.png"), "saved ball");
    EXPECT_EQ(data.readFile("gfx/png/500/ball.png"), "data ball");
    EXPECT_EQ(save.readFile("gfx/png/500/ball.png"), "saved ball");
}

TEST_F(Files, SaveIntoAMissingFolderFailsWithTheErrorPrinted) {
    ConsoleCapture console;
    EXPECT_FALSE(app->save("1.3.1/options.ser", "return {}"));
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("1.3.1/options.ser"), std::string::npos);
}

TEST_F(Files, MkdirCreatesParentsInTheSaveFolder) {
    ASSERT_TRUE(app->mkdir("a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(save.path() / "a/b/c"));
    EXPECT_TRUE(app->save("a/b/c/file.txt", "x"));
}

TEST_F(Files, AFailedWriteLeavesTheOldFileIntact) {
    ASSERT_TRUE(app->mkdir("1.3.1"));
    ASSERT_TRUE(app->save("1.3.1/progress.sav", "return { old = true }"));
    // Something standing where the temporary file goes makes the write fail before the rename.
    std::filesystem::create_directories(save.path() / "1.3.1/progress.sav.tmp/blocker");
    ConsoleCapture console;
    EXPECT_FALSE(app->save("1.3.1/progress.sav", "return { new = true }"));
    EXPECT_EQ(app->read("1.3.1/progress.sav"), "return { old = true }");
    EXPECT_EQ(console.lines().size(), 1u);
}

TEST_F(Files, AWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(app->mkdir("1.3.1"));
    ASSERT_TRUE(app->save("1.3.1/x.ser", std::string(10000, 'a')));
    ASSERT_TRUE(app->save("1.3.1/x.ser", "short"));
    EXPECT_EQ(app->read("1.3.1/x.ser"), "short");
    EXPECT_FALSE(std::filesystem::exists(save.path() / "1.3.1/x.ser.tmp"));
}

TEST_F(Files, PathsThatWouldLeaveTheTreeAreRefused) {
    ConsoleCapture console;
    for (const char* path : {"../escape.txt", "a/../../escape.txt", "./x", "a//b", "c:\\x"}) {
        EXPECT_FALSE(app->save(path, "x")) << path;
        EXPECT_FALSE(app->read(path).has_value()) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(save.path().parent_path() / "escape.txt"));
}

TEST_F(Files, LoadReportsMalformedFilesButNotMissingOnes) {
    ASSERT_TRUE(app->mkdir("1.3.1"));
    ASSERT_TRUE(app->save("1.3.1/broken.ser", "return {"));
    ConsoleCapture console;
    EXPECT_TRUE(app->load("1.3.1/missing.ser").isNil());
    EXPECT_TRUE(console.lines().empty());
    EXPECT_TRUE(app->load("1.3.1/broken.ser").isNil());
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("1.3.1/broken.ser:1:"), std::string::npos);
    EXPECT_TRUE(app->load("/lvl/ser/1.ser").isTable());
}

TEST_F(Files, ErrorCallsOnerrorAfterPrinting) {
    ConsoleCapture console;
    std::vector<std::string> seen;
    app->onerror = [&](const std::string& text) { seen.push_back(text); };
    auto result = app->pcall([]() -> int { throw GameError("boom"); });
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(console.lines(), std::vector<std::string>{"boom"});
    EXPECT_EQ(seen, std::vector<std::string>{"boom"});
    EXPECT_EQ(app->pcall([] { return 7; }), 7);
}

} // namespace
} // namespace marbellow
