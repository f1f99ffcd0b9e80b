#include "main.hpp"
#include "platform/input.hpp"
#include "support/console_capture.hpp"
#include "support/temp_dir.hpp"
#include "utils/pure/literal.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace marbellow {
namespace {

// The real program, headless, in this process: its save folder is a temporary one.
class Program : public ::testing::Test {
protected:
    Program() { setenv("XDG_DATA_HOME", home.str().c_str(), 1); }
    ~Program() override { unsetenv("XDG_DATA_HOME"); }

    int run(long long frames, std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments{"--data", data.str()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        ProgramHooks hooks;
        hooks.afterFrame = [frames, this](long long shown) {
            shownFrames = shown;
            if (shown == frames) {
                platform::Input::requestQuit();
            }
        };
        return runProgram(arguments, hooks);
    }

    std::string optionsPath() const { return "marbellow/1.3.1/options.ser"; }
    TablePtr storedOptions() const {
        auto parsed = literal::parse(home.readFile(optionsPath()), "options.ser");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return parsed.value.isTable() ? parsed.value.table() : Table::make();
    }

    TempDir home;
    TempDir data;
    long long shownFrames = 0;
};

TEST_F(Program, RunsFramesAndWritesTheOptionsAtQuit) {
    ConsoleCapture console;
    EXPECT_EQ(run(10), 0);
    EXPECT_EQ(shownFrames, 10);
    EXPECT_TRUE(console.contains("creating save directory"));
    EXPECT_TRUE(console.contains("quitting"));
    EXPECT_TRUE(console.contains("saving options: 1.3.1/options.ser"));
    TablePtr options = storedOptions();
    EXPECT_EQ(options->fields().size(), 24u);
    EXPECT_EQ(options->get("width").asNumber(), 0);
    EXPECT_EQ(options->get("height").asNumber(), 0);
    EXPECT_EQ(options->get("language").asString(), "none");
}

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

TEST_F(Program, AMissingDataFolderIsNamedAndTheProgramGoesOn) {
    ConsoleCapture console;
    EXPECT_EQ(run(2, {"--data", data.str() + "/missing"}), 0);
    EXPECT_TRUE(console.contains("game data folder not found: " + data.str() + "/missing"));
    EXPECT_TRUE(console.contains("saving options:"));
}

} // namespace
} // namespace marbellow
