#include "avatar/support/standin_client.hpp"
#include "defs/achievements.hpp"
#include "defs/stats.hpp"
#include "main.hpp"
#include "platform/input.hpp"
#include "states/registry.hpp"
#include "support/console_capture.hpp"
#include "support/headless_app.hpp"
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

namespace marbellow {
namespace {

// The real game headless on the real data, with the stand-in of the store's client library in
// the folder the game looks in.
class GameRun : public ::testing::Test, protected test::HeadlessApp {
  protected:
    // The library folder has to be in the environment before the startup loader runs, so it is set
    // here and not in the tests.
    GameRun() : HeadlessApp("store run", 320, 240, 3) {
        env.libraries = test::StandinClient::folder();
    }
    ~GameRun() override {
        while (app.state.top()) {
            app.state.pop();
        }
    }

    // Every statistic and achievement the game sends, known to the store with nothing held.
    static std::string storeCatalogue() {
        std::ostringstream lines;
        for (std::string_view name : kSentStatistics) {
            lines << "stat " << name << " 0\n";
        }
        for (std::string_view flag : kSentAchievements) {
            lines << "achievement " << flag << " 0\n";
        }
        return lines.str();
    }

    // Starts the game, plays level 1 for some frames and moves on to level 2.
    void playThroughALevelChange() {
        test::runStartupLoader(app, runtime);
        defineStates(app, runtime);
        Value first("1");
        app.state.push("states.play", {&first, 1});
        Value step(1.0 / 60);
        for (int frame = 0; frame < 10; ++frame) {
            app.state.call("update", {&step, 1});
        }
        // Set just before the load, so that the level change has one non-zero statistic and one
        // earned achievement to send.
        runtime.record->set("rainwin", 5.0);
        runtime.record->set("moon_achievement", true);
        Value next("2");
        app.state.call("load", {&next, 1});
        // The first test looks for the progress file right after this method returns.
        app.finishSaves();
    }

    test::StandinClient client;
};

TEST_F(GameRun, SignsInNamesTheProgressFileAfterTheUserAndSendsAtALevelChange) {
    client.start("user 110000100000abc\nname Ada Lovelace\napp 480\n" + storeCatalogue());
    ConsoleCapture console;
    playThroughALevelChange();

    EXPECT_TRUE(console.contains("profile: 110000100000abc"));
    EXPECT_EQ(app.env.progress, "1.3.1/110000100000abc.sav");
    EXPECT_TRUE(app.exists("1.3.1/110000100000abc.sav"));
    EXPECT_EQ(runtime.record->get("user").asString(), "Ada Lovelace");
    EXPECT_FALSE(console.contains("Failed to initialize Steam API"));

    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_RequestCurrentStats"), 1);
    // All statistics are sent, changed or not, while only the one achievement flag that is set
    // leads to a call.
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_SetStat"),
              static_cast<int>(kSentStatistics.size()));
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_SetAchievement"), 1);
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_StoreStats"), 1);
    const std::string stored = client.state();
    EXPECT_NE(stored.find("stat rainwin 5\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("achievement moon_achievement 1\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("achievement shower_achievement 0\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("stores 1\n"), std::string::npos) << stored;
}

// The client is never started here, so the profile falls back to id 1, which also names the
// progress file.
TEST_F(GameRun, WithoutAClientTheGameRunsOfflineAsPlayerOneAndSendsNothing) {
    ConsoleCapture console;
    playThroughALevelChange();

    EXPECT_TRUE(console.contains(
        "Failed to initialize Steam API, Steam integration will not be available"));
    EXPECT_TRUE(console.contains("profile: 1"));
    EXPECT_EQ(app.env.progress, "1.3.1/1.sav");
    EXPECT_EQ(runtime.record->get("user").asString(), "player");
    EXPECT_FALSE(console.contains("syncing stats"));
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_SetStat"), 0);
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_StoreStats"), 0);
}

// The program itself takes the library's folder from its arguments.
TEST(ProgramRun, SignsInWithTheLibraryOfTheFolderItIsGiven) {
    test::StandinClient client;
    client.start("user 110000100000abc\nname Ada\napp 480\n");
    TempDir home;
    setenv("XDG_DATA_HOME", home.str().c_str(), 1);
    ConsoleCapture console;
    ProgramHooks hooks;
    // Quits once loading is reported, or when the count reaches 100000, so a run that never
    // finishes loading still ends.
    hooks.afterFrame = [&console](long long shown) {
        if (console.contains("loading complete") || shown == 100000) {
            platform::Input::requestQuit();
        }
    };
    const int status = runProgram(
        {"--data", std::getenv("MARBELLOW_DATA"), "--libraries", test::StandinClient::folder()},
        hooks);
    // The environment belongs to the whole process, so later tests must not inherit this temporary
    // folder.
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(console.contains("profile: 110000100000abc"));
    EXPECT_FALSE(console.contains("Failed to initialize Steam API"));
}

} // namespace
} // namespace marbellow
