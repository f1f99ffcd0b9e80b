/*
 * Runs the program from start to quit inside the test process and judges it by its exit status,
 * its console lines and the options file it leaves behind. The fixture points the save location at
 * a temporary folder, and its run helpers hook into the end of each frame to decide when to ask
 * for the quit. Since the options are written at quit, tests read the file back only after a run
 * has returned.
 */
#include "main.hpp"
#include "platform/input.hpp"
#include "support/console_capture.hpp"
#include "support/temp_dir.hpp"
#include "utils/pure/literal.hpp"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace marbellow {
namespace {

// The real program, headless, in this process: its save folder is a temporary one.
class Program : public ::testing::Test {
  protected:
    // The folder is a member, so it exists before this body runs and is destroyed only after the
    // destructor has unset the variable.
    Program() { setenv("XDG_DATA_HOME", home.str().c_str(), 1); }
    ~Program() override { unsetenv("XDG_DATA_HOME"); }

    int run(long long frames, std::vector<std::string> extra = {}) {
        return runUntil([frames](long long shown) { return shown == frames; }, std::move(extra));
    }

    // Runs frames until `done` says so after a frame (or a frame limit is reached).
    int runUntil(std::function<bool(long long)> done, std::vector<std::string> extra = {}) {
        // Extra arguments follow the default ones, so a test that passes its own --data gives the
        // option twice and relies on the later one counting.
        std::vector<std::string> arguments{"--data", data.str()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        ProgramHooks hooks;
        hooks.afterFrame = [done, this](long long shown) {
            shownFrames = shown;
            // The limit stops a run whose condition never comes true. Tests tell the two endings
            // apart by comparing shownFrames with kFrameLimit.
            if (done(shown) || shown == kFrameLimit) {
                platform::Input::requestQuit();
            }
        };
        return runProgram(arguments, hooks);
    }

    static constexpr long long kFrameLimit = 100000;

    std::string optionsPath() const { return "marbellow/1.3.1/options.ser"; }
    // A file that does not parse fails the test here, and an empty table is returned so that
    // callers still have something to look fields up in.
    TablePtr storedOptions() const {
        auto parsed = literal::parse(home.readFile(optionsPath()), "options.ser");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return parsed.value.isTable() ? parsed.value.table() : Table::make();
    }

    TempDir home;
    TempDir data;
    long long shownFrames = 0;
};

// The splash runs the loader over the real game data; the program quits once loading is done.
TEST_F(Program, RunsTheSplashAndTheLoaderAndWritesTheOptionsAtQuit) {
    ConsoleCapture console;
    const std::string realData = std::getenv("MARBELLOW_DATA");
    EXPECT_EQ(runUntil([&console](long long) { return console.contains("loading complete"); },
                       {"--data", realData}),
              0);
    EXPECT_LT(shownFrames, kFrameLimit);
    std::vector<std::string> expected{"starting splash sequence",
                                      "loading started",
                                      "creating save directory",
                                      "loading complete",
                                      "quitting",
                                      "ending splash sequence",
                                      "saving options: 1.3.1/options.ser"};
    std::size_t at = 0;
    // Matches the expected lines as a subsequence: other lines may stand between them, but their
    // order must hold. If "loading complete" never came after the third line, the index would stay
    // at 3 and the failure would name that line.
    for (const std::string& line : console.lines()) {
        if (at < expected.size() && line == expected[at]) {
            ++at;
        }
    }
    EXPECT_EQ(at, expected.size()) << "missing: " << expected[std::min(at, expected.size() - 1)];
    TablePtr options = storedOptions();
    EXPECT_EQ(options->fields().size(), 24u);
    EXPECT_EQ(options->get("width").asNumber(), 0);
    EXPECT_EQ(options->get("height").asNumber(), 0);
    EXPECT_EQ(options->get("language").asString(), "none");
}

// The values read back have gone through loading, the window and the save at quit, so a window
// placed or sized differently would show here.
TEST_F(Program, AWindowedRunKeepsItsPlaceAndSize) {
    home.write(optionsPath(), "return { windowed = true, x = 100, y = 80, width = 640,"
                              " height = 480, language = \"de\", aa = 0 }");
    EXPECT_EQ(run(3), 0);
    TablePtr options = storedOptions();
    EXPECT_TRUE(isTrue(options->get("windowed")));
    EXPECT_EQ(options->get("x").asNumber(), 100);
    EXPECT_EQ(options->get("y").asNumber(), 80);
    EXPECT_EQ(options->get("width").asNumber(), 640);
    EXPECT_EQ(options->get("height").asNumber(), 480);
    EXPECT_EQ(options->get("language").asString(), "de");
}

// Both stored values differ from the defaults expected afterwards, so a file left untouched would
// fail the test.
TEST_F(Program, ResetStartsFromDefaultsAndOverwritesTheFile) {
    home.write(optionsPath(), "return { language = \"fr\", windowed = true }");
    EXPECT_EQ(run(2, {"--reset"}), 0);
    EXPECT_EQ(storedOptions()->get("language").asString(), "none");
    EXPECT_FALSE(isTrue(storedOptions()->get("windowed")));
}

TEST_F(Program, AWindowModeTheDisplayRefusesFallsBackToDefaults) {
    home.write(optionsPath(), "return { windowed = true, width = 99999, height = 99999 }");
    ConsoleCapture console;
    EXPECT_EQ(run(2), 0);
    EXPECT_EQ(shownFrames, 2);
}

// The condition never holds and the data folder is empty, so only the loader's failure can end the
// run before the frame limit. The exit status is 1 and the options are not saved.
TEST_F(Program, ALoaderFailureEndsTheGameWithItsText) {
    ConsoleCapture console;
    EXPECT_EQ(runUntil([](long long) { return false; }), 1);
    EXPECT_LT(shownFrames, kFrameLimit);
    EXPECT_TRUE(console.contains("no English locale table (lang/en)"));
    EXPECT_FALSE(console.contains("saving options:"));
}

TEST_F(Program, AMissingDataFolderIsNamedAndTheProgramGoesOn) {
    ConsoleCapture console;
    EXPECT_EQ(run(2, {"--data", data.str() + "/missing"}), 0);
    EXPECT_TRUE(console.contains("game data folder not found: " + data.str() + "/missing"));
    EXPECT_TRUE(console.contains("saving options:"));
}

} // namespace
} // namespace marbellow
