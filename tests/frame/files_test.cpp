/*
 * Tests the app's file functions on real temporary folders, with a save folder laid over the game
 * data. Reads look in the save folder first, writes go there alone, and failures come back as
 * false, nil or an empty result, usually with one console line. The later tests put links, a FIFO,
 * a huge file and bad paths in the way and check both the result and what is left on disk.
 */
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
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace marbellow {
namespace {

// Sorted because a directory iterator gives no fixed order. Hidden names are listed too, so a
// leftover temporary would show up.
std::vector<std::string> entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// On Linux ru_maxrss is in kilobytes and is the highest value the process has reached. It never
// falls, so the difference of two readings is the growth of that peak.
long peakResidentKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A game data folder and a save folder laid over it, with the app's file functions.
class Files : public ::testing::Test {
  protected:
    // The music folder gets five files, of which two end in exactly ".ogg"; the others differ by a
    // further extension, by capitals or by having none.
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
    // Declared after the objects it is built from, so it is destroyed before them.
    std::unique_ptr<App> app;
};

TEST_F(Files, LeadingSlashChangesNothing) {
    EXPECT_EQ(app->read("/gfx/png/500/ball.png"), "data ball");
    EXPECT_EQ(app->read("gfx/png/500/ball.png"), "data ball");
    EXPECT_TRUE(app->exists("/gfx/png/500/"));
    EXPECT_TRUE(app->exists("gfx/png/500"));
}

TEST_F(Files, GetdirFiltersByExactExtension) {
    // The order of the names is not part of the check, hence the sort. "b.ogg.part" and "c.OGG"
    // must not match, and without an extension all five come back.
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
    // The data folder is read directly to show that the save did not touch the original.
    EXPECT_EQ(data.readFile("gfx/png/500/ball.png"), "data ball");
    EXPECT_EQ(save.readFile("gfx/png/500/ball.png"), "saved ball");
}

// save() does not create folders: the parent has to be made with mkdir first, as the other tests
// do.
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

TEST_F(Files, AFailedWriteLeavesWhatStoodThereAndNoTemporaryBehind) {
    // A folder standing where the file goes makes the rename fail after the temporary is written.
    std::filesystem::create_directories(save.path() / "1.3.1/progress.sav/blocker");
    ConsoleCapture console;
    EXPECT_FALSE(app->save("1.3.1/progress.sav", "return { new = true }"));
    EXPECT_TRUE(std::filesystem::is_directory(save.path() / "1.3.1/progress.sav/blocker"));
    // The folder must list nothing but the blocked target, which shows that the temporary was
    // removed after the failed rename.
    EXPECT_EQ(entries(save.path() / "1.3.1"), std::vector<std::string>{"progress.sav"});
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("1.3.1/progress.sav"), std::string::npos);
}

TEST_F(Files, AWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(app->mkdir("1.3.1"));
    ASSERT_TRUE(app->save("1.3.1/x.ser", std::string(10000, 'a')));
    // The second text is far shorter than the 10000 characters before it, so any part of the old
    // content left behind would show in the read.
    ASSERT_TRUE(app->save("1.3.1/x.ser", "short"));
    EXPECT_EQ(app->read("1.3.1/x.ser"), "short");
    EXPECT_EQ(entries(save.path() / "1.3.1"), std::vector<std::string>{"x.ser"});
}

TEST_F(Files, AWriteDoesNotFollowALinkPlantedAtATemporaryName) {
    TempDir outside;
    outside.write("victim", "keep me");
    ASSERT_TRUE(app->mkdir("1.3.1"));
    // Each planted name leads out of the save folder to the victim. A write that opened one of
    // them through the link would replace "keep me", yet the links must not make the save fail
    // either.
    for (const char* planted : {"options.ser.tmp", "options.ser.tmp-1", ".options.ser.tmp"}) {
        std::filesystem::create_symlink(outside.path() / "victim", save.path() / "1.3.1" / planted);
    }
    EXPECT_TRUE(app->save("1.3.1/options.ser", "return {}"));
    EXPECT_EQ(outside.readFile("victim"), "keep me");
    EXPECT_EQ(save.readFile("1.3.1/options.ser"), "return {}");
}

TEST_F(Files, AWriteIntoASubFolderThatIsALinkIsRefused) {
    TempDir outside;
    std::filesystem::create_directory_symlink(outside.path(), save.path() / "1.3.1");
    ConsoleCapture console;
    EXPECT_FALSE(app->save("1.3.1/options.ser", "return {}"));
    // The leading slash must not get round the check for links. The outside folder stays empty, so
    // not even a temporary was put there.
    EXPECT_FALSE(app->save("/1.3.1/options.ser", "return {}"));
    EXPECT_TRUE(entries(outside.path()).empty());
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_NE(console.lines()[0].find("1.3.1/options.ser: a symbolic link"), std::string::npos)
        << console.lines()[0];
}

TEST_F(Files, AFifoInPlaceOfAFileIsReportedWithoutBlocking) {
    ASSERT_TRUE(app->mkdir("1.3.1"));
    std::string fifo = (save.path() / "1.3.1/options.ser").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ConsoleCapture console;
    // Opening a FIFO for reading normally blocks until a writer comes. The load therefore runs on
    // its own thread, where the test can give up on it after five seconds.
    auto loading =
        std::async(std::launch::async, [this] { return app->load("1.3.1/options.ser"); });
    // The future from std::async waits for its thread when destroyed, so leaving the test with a
    // blocked reader would hang. The reader has to be released before FAIL returns.
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Opening the other end releases a reader blocked in open, so the test ends either way.
        int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        ::close(writer);
        loading.wait();
        FAIL() << "reading a FIFO blocked";
    }
    EXPECT_TRUE(loading.get().isNil());
    EXPECT_EQ(console.lines(), std::vector<std::string>{"1.3.1/options.ser: not a regular file"});
}

TEST_F(Files, AnOversizedFileIsRefusedBeforeItIsRead) {
    ASSERT_TRUE(app->mkdir("1.3.1"));
    // A sparse gigabyte: free on disk, but a whole read would take a gigabyte of memory.
    save.write("1.3.1/options.ser", "");
    std::filesystem::resize_file(save.path() / "1.3.1/options.ser", std::uintmax_t{1} << 30);
    ConsoleCapture console;
    long before = peakResidentKilobytes();
    EXPECT_TRUE(app->load("1.3.1/options.ser").isNil());
    // The limit is 262144 kilobytes, a quarter of the file's gigabyte: wide enough for ordinary
    // growth, but well below a whole read.
    EXPECT_LT(peakResidentKilobytes() - before, 256 * 1024);
    ASSERT_EQ(console.lines().size(), 1u);
    // rfind from position 0 can match only at the start, so the line has to begin with the path.
    EXPECT_EQ(console.lines()[0].rfind("1.3.1/options.ser: larger than", 0), 0u)
        << console.lines()[0];
}

TEST_F(Files, PathsThatWouldLeaveTheTreeAreRefused) {
    ConsoleCapture console;
    // The paths cover climbing out directly, climbing out through a sub-folder, a dot part, an
    // empty part, and a drive letter with a backslash. Reads and writes must both refuse them.
    for (const char* path : {"../escape.txt", "a/../../escape.txt", "./x", "a//b", "c:\\x"}) {
        EXPECT_FALSE(app->save(path, "x")) << path;
        EXPECT_FALSE(app->read(path).has_value()) << path;
    }
    // Both paths with ".." would resolve to this place beside the save folder.
    EXPECT_FALSE(std::filesystem::exists(save.path().parent_path() / "escape.txt"));
}

TEST_F(Files, LoadReportsMalformedFilesButNotMissingOnes) {
    ASSERT_TRUE(app->mkdir("1.3.1"));
    ASSERT_TRUE(app->save("1.3.1/broken.ser", "return {"));
    ConsoleCapture console;
    // A missing file is a normal case and prints nothing, while a broken one is reported with its
    // name and line. Both give nil, so the console is the one way to tell them apart.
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
    // The lambda only throws, so it needs the written return type; without it the result would be
    // deduced as void. The GameError's text is printed and passed to onerror, and the result is
    // empty.
    auto result = app->pcall([]() -> int { throw GameError("boom"); });
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(console.lines(), std::vector<std::string>{"boom"});
    EXPECT_EQ(seen, std::vector<std::string>{"boom"});
    EXPECT_EQ(app->pcall([] { return 7; }), 7);
}

} // namespace
} // namespace marbellow
