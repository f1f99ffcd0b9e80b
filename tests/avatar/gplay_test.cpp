#include "avatar/support/gplay_standin.hpp"
#include "avatar/support/standin_client.hpp"
#include "support/console_capture.hpp"
#include "support/temp_dir.hpp"
#include "utils/avatar/gplay/achievement.hpp"
#include "utils/avatar/gplay/main.hpp"
#include "utils/avatar/portal_selector.hpp"
#include "utils/avatar/store_or_offline.hpp"
#include "utils/pure/error.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace marbellow::avatar {
namespace {

using namespace gplay::native;
using Lines = std::vector<std::string>;

// Passes only if the call throws a GameError with exactly this text. A normal return is reported
// as a failure, and an exception of another type leaves the helper and fails the test.
void expectError(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const GameError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// Imitates the library by queueing a user event whose code carries the event number. SDL_PushEvent
// returns 1 only when the event was really queued; 0 means that a filter dropped it.
void postLibraryEvent(std::int32_t code) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class Gplay : public ::testing::Test {
  protected:
    test::GplayStandin library;
};

TEST(GplayLoad, WithoutTheLibraryTheBackendRaisesThePlatformsLoadError) {
    try {
        GplayPortal portal("/nonexistent/folder");
        ADD_FAILURE() << "the backend loaded without its library";
    } catch (const GameError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/folder/libgplay.so"),
                  std::string::npos)
            << error.what();
    }
    // The second way to fail: the file exists under the right name but cannot be loaded as a
    // shared library.
    TempDir folder;
    folder.write("libgplay.so", "not a shared library");
    EXPECT_THROW(GplayPortal portal(folder.str()), GameError);
}

// Without a sign-in line in the script, connect prints its message and does not throw. The fetch
// counts of zero show that neither connect nor loadStats goes on to ask for data once the sign-in
// is missing.
TEST_F(Gplay, NotSignedInItFetchesNoPlayerAndNamesNobody) {
    GplayPortal portal(test::GplayStandin::folder());
    ConsoleCapture console;
    portal.connect();
    EXPECT_FALSE(portal.isConnected());
    const User user = portal.getUser();
    EXPECT_EQ(user.name, "");
    EXPECT_EQ(user.id, "");
    EXPECT_FALSE(portal.loadStats());
    EXPECT_EQ(console.lines(),
              (Lines{"[gplay] connect: login failed or still in progress", "[gplay] loadStats"}));
    EXPECT_EQ(library.calls("gplay_player_fetch_self_sync"), 0);
    EXPECT_EQ(library.calls("gplay_achievement_fetch_all"), 0);
}

TEST_F(Gplay, ASignedInPlayerIsGreetedAndNamesTheUser) {
    library.apply("signin");
    library.apply("player g1024 Ada");
    GplayPortal portal(test::GplayStandin::folder());
    ConsoleCapture console;
    portal.connect();
    EXPECT_EQ(console.lines(), Lines{"Hello, [g1024:Ada]"});
    EXPECT_EQ(library.lastTimeout("gplay_player_fetch_self_sync"), 5000);
    EXPECT_TRUE(portal.isConnected());
    const User user = portal.getUser();
    EXPECT_EQ(user.name, "Ada");
    EXPECT_EQ(user.id, "g1024");

    console.clear();
    // True means that the achievement fetch was started, not that statistics are ready;
    // areStatsReady stays false.
    EXPECT_TRUE(portal.loadStats());
    EXPECT_EQ(library.calls("gplay_achievement_fetch_all"), 1);
    EXPECT_FALSE(portal.areStatsReady()) << "the progress sync must send nothing";
    portal.update();
    // The sign-in event had been waiting since before loadStats, so it is printed ahead of the
    // fetch event, and both appear only once update runs.
    EXPECT_EQ(console.lines(), (Lines{"[gplay] loadStats", "got event [gpgEventAuthSignIn]",
                                      "got event [gpgEventAchievementsFetchAll]"}));
    console.clear();
    portal.update();
    EXPECT_TRUE(console.lines().empty()) << "update empties the queue";
}

// Covers two different situations: a player handle that is absent or invalid, where reading a text
// throws, and a good handle whose texts are missing, where reading gives an empty string. In both,
// getUser answers without an error.
TEST_F(Gplay, AMissingPlayerHandleOrTextNamesTheUserWithEmptyTexts) {
    struct Case {
        const char* fetch;
        const char* refusal; // of the player's id and name; "" when they are read
        const char* id;
        const char* name;
    };
    // A dash in the script stands for a missing text. For example, "player g7 -" gives the id g7
    // and an empty name, and is greeted with "Hello, [g7:]".
    const Case cases[] = {
        {"noplayer", "local player not initialized!", "", ""},
        {"invalidplayer", "local player invalid!", "", ""},
        {"player - -", "", "", ""},
        {"player g7 -", "", "g7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fetch);
        library.apply("signin");
        library.apply(c.fetch);
        {
            // The inner block destroys the portal and the player taken from it before the open
            // handles are counted below.
            GplayPortal portal(test::GplayStandin::folder());
            ConsoleCapture console;
            portal.connect();
            const std::unique_ptr<gplay::Player> player = portal.lib().localUser();
            if (*c.refusal) {
                // A player that cannot be read is not greeted, so connect stays silent.
                EXPECT_TRUE(console.lines().empty());
                expectError([&] { player->getID(); }, c.refusal);
                expectError([&] { player->getName(); }, c.refusal);
            } else {
                EXPECT_EQ(console.lines(),
                          Lines{"Hello, [" + std::string(c.id) + ":" + c.name + "]"});
                EXPECT_EQ(player->getID(), c.id);
                EXPECT_EQ(player->getName(), c.name);
            }
            // The same player that threw above yields empty texts here, because getUser does not
            // pass the refusal on.
            const User user = portal.getUser();
            EXPECT_EQ(user.id, c.id);
            EXPECT_EQ(user.name, c.name);
        }
        EXPECT_EQ(library.liveHandles(), 0) << "a handle that is not valid is released too";
        EXPECT_EQ(library.misuses(), 0);
    }
}

TEST_F(Gplay, StatOperationsOnlyPrint) {
    library.apply("signin");
    library.apply("player g1 Ada");
    // The library knows this achievement, so an unlock that slipped through setStat would change
    // its state from 0.
    library.apply("achievement sunset hidden 1");
    GplayPortal portal(test::GplayStandin::folder());
    portal.connect();
    ConsoleCapture console;
    EXPECT_FALSE(portal.setStat("bool", "sunset", Value(true)));
    EXPECT_FALSE(portal.setStat("int", "balls_lost", Value(3)));
    EXPECT_TRUE(portal.getStat("int", "balls_lost").isNil());
    EXPECT_EQ(console.lines(),
              (Lines{"[gplay] dummy set stat [sunset]", "[gplay] dummy set stat [balls_lost]",
                     "[gplay] dummy get stat [balls_lost]"}));
    EXPECT_EQ(library.achievementState("sunset"), 0);
    EXPECT_EQ(library.calls("gplay_achievement_fetch_sync"), 0);
    EXPECT_EQ(library.calls("gplay_achievement_unlock"), 0);
}

TEST_F(Gplay, SaveStatsAnswersWhetherTheFlushWasSentInTime) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the flush fails" : "the flush is sent");
        if (fails) {
            library.apply("flushfails");
        }
        GplayPortal portal(test::GplayStandin::folder());
        ConsoleCapture console;
        EXPECT_EQ(portal.saveStats(), !fails);
        EXPECT_EQ(library.lastTimeout("gplay_flush_sync"), 10000);
        // The line is printed whether or not the flush succeeds; only the return value tells the
        // two apart.
        EXPECT_EQ(console.lines(), Lines{"[gplay] saveStats"});
    }
}

TEST_F(Gplay, UpdatePrintsEveryLibraryEventByNameAndLeavesTheOthersWaiting) {
    GplayPortal portal(test::GplayStandin::folder());
    // The quit event is queued ahead of the library's events, so update has to select by type and
    // must not stop at, or swallow, the first event it meets.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The last code has no name and is therefore printed as a hexadecimal number with eight
    // digits.
    for (const std::int32_t code : {0x00010000, 0x00010001, 0x00010002, 0x00010003, 0x00010004,
                                    0x00020001, 0x00020002, 0x00020003, 0x00030000, 0x00040001}) {
        postLibraryEvent(code);
    }
    ConsoleCapture console;
    portal.update();
    EXPECT_EQ(
        console.lines(),
        (Lines{"got event [gpgEventAuthUnknown]", "got event [gpgEventAuthStartSignIn]",
               "got event [gpgEventAuthStartSignOut]", "got event [gpgEventAuthSignIn]",
               "got event [gpgEventAuthSignOut]", "got event [gpgEventPlayerFetchSelf]",
               "got event [gpgEventAchievementsFetchAll]", "got event [gpgEventAchievementFetch]",
               "got event [gpgEventFlushComplete]", "got event [0x00040001]"}));
    SDL_Event left{};
    // SDL_GETEVENT also removes the event, so no quit request is left for tests that run later in
    // the same process.
    ASSERT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
    EXPECT_EQ(left.type, static_cast<std::uint32_t>(SDL_QUIT));
}

// The release count runs on across both portals: one when the first portal is dropped, a second
// when connect replaces the player, a third at disconnect.
TEST_F(Gplay, EveryPlayerHandleIsReleasedOnceAndBeforeTheLibraryEnds) {
    library.apply("signin");
    library.apply("player g1 Ada");
    {
        GplayPortal portal(test::GplayStandin::folder());
        portal.connect();
        EXPECT_EQ(library.liveHandles(), 1);
    }
    EXPECT_EQ(library.liveHandles(), 0) << "a dropped backend releases its player";
    EXPECT_EQ(library.calls("gplay_player_release"), 1);
    {
        GplayPortal portal(test::GplayStandin::folder());
        portal.connect();
        portal.connect();
        EXPECT_EQ(library.liveHandles(), 1) << "a new connect drops the old player";
        EXPECT_EQ(library.calls("gplay_player_release"), 2);
        portal.disconnect();
        // The first portal was dropped without a disconnect and added nothing to this count.
        EXPECT_EQ(library.calls("gplay_quit"), 1);
        EXPECT_EQ(library.liveHandles(), 0);
        EXPECT_FALSE(portal.isConnected());
        EXPECT_EQ(portal.getUser().id, "");
        EXPECT_FALSE(portal.loadStats());
    }
    // Still three after the second portal is destroyed, so a player given up by disconnect is not
    // released again.
    EXPECT_EQ(library.calls("gplay_player_release"), 3);
    EXPECT_EQ(library.misuses(), 0);
}

// The script gives each achievement its number of steps. The states seen here are 0 for hidden, 1
// for revealed and 2 for unlocked.
TEST_F(Gplay, AchievementsAreUnlockedAndRevealedThroughTheirHandles) {
    library.apply("achievement sunset hidden 1");
    library.apply("achievement meteors hidden 3");
    GplayPortal portal(test::GplayStandin::folder());
    // The function table is reached through the portal, which therefore has to stay alive as long
    // as the achievements made from it.
    const gplay::Api& api = portal.lib().api();
    {
        const std::unique_ptr<gplay::Achievement> sunset =
            gplay::Achievement::fetchSync(api, "sunset", 2000);
        ASSERT_TRUE(sunset);
        EXPECT_EQ(library.lastTimeout("gplay_achievement_fetch_sync"), 2000);
        sunset->unlock();
        EXPECT_EQ(library.achievementState("sunset"), 2);

        const std::unique_ptr<gplay::Achievement> meteors =
            gplay::Achievement::fetchSync(api, "meteors", 2000);
        ASSERT_TRUE(meteors);
        // One step of three reveals the achievement; two more make three of three, which unlocks
        // it without a call to unlock.
        meteors->increment();
        EXPECT_EQ(library.achievementState("meteors"), 1) << "a step reveals a hidden one";
        meteors->increment(2);
        EXPECT_EQ(library.achievementSteps("meteors"), 3u);
        EXPECT_EQ(library.achievementState("meteors"), 2);
        EXPECT_EQ(library.liveHandles(), 2);
    }
    EXPECT_EQ(library.liveHandles(), 0);
    EXPECT_EQ(library.calls("gplay_achievement_release"), 2);
    EXPECT_EQ(library.misuses(), 0);

    // An id the library does not know gives a null pointer and no error.
    EXPECT_FALSE(gplay::Achievement::fetchSync(api, "moon", 2000));
    EXPECT_EQ(library.calls("gplay_achievement_release"), 2) << "no handle, nothing to release";

    // The asynchronous fetch returns no achievement to its caller. Even for this unknown id its
    // end is announced by an event, which the next update prints.
    gplay::Achievement::fetch(api, "moon");
    ConsoleCapture console;
    portal.update();
    EXPECT_EQ(console.lines(), Lines{"got event [gpgEventAchievementFetch]"});
}

// Empty ids and zero timeouts raise an error that names the argument's position: the timeout is
// the second argument of fetchSync but the first of init. The counts at the end show that none of
// the refused calls reached the library.
TEST_F(Gplay, ArgumentsAreCheckedBeforeTheLibraryIsAsked) {
    GplayPortal portal(test::GplayStandin::folder());
    const gplay::Api& api = portal.lib().api();
    gplay::Player player(api);
    expectError([&] { gplay::Achievement::fetch(api, ""); },
                "invalid argument #1, achievement id not set");
    expectError([&] { gplay::Achievement::fetchSync(api, "", 100); },
                "invalid argument #1, achievement id not set");
    expectError([&] { gplay::Achievement::fetchSync(api, "sunset", 0); },
                "invalid argument #2, timeout must be > 0");
    expectError([&] { player.init(0); }, "invalid argument #1, timeout must be > 0");
    EXPECT_EQ(library.calls("gplay_achievement_fetch"), 0);
    EXPECT_EQ(library.calls("gplay_achievement_fetch_sync"), 0);
    EXPECT_EQ(library.calls("gplay_player_fetch_self_sync"), 0);
}

TEST_F(Gplay, ThePlayersOwnFetchAnswersThroughTheQueue) {
    library.apply("signin");
    library.apply("player g1 Ada");
    GplayPortal portal(test::GplayStandin::folder());
    portal.connect();
    // Takes out the events left from signing in, so that the capture below sees only the one
    // caused by loadPlayer.
    portal.update();
    const std::unique_ptr<gplay::Player> player = portal.lib().localUser();
    player->loadPlayer();
    ConsoleCapture console;
    portal.update();
    EXPECT_EQ(console.lines(), Lines{"got event [gpgEventPlayerFetchSelf]"});
}

TEST_F(Gplay, TheSelectorNeverPicksTheGamesLibraryBackend) {
    library.apply("signin");
    library.apply("player g1 Ada");
    test::StandinClient store;
    store.start("user 110000100000abc\nname Ada\napp 480\n");
    const std::unique_ptr<Portal> android = select("Android", test::StandinClient::folder());
    // The cast gives null for any other type, so this checks which backend was chosen, not merely
    // that there is one.
    EXPECT_TRUE(dynamic_cast<Dummy*>(android.get()));
    android->connect();
    android->update();
    EXPECT_EQ(android->getUser().id, "1");
    for (const char* os : {"Linux", "Windows", "OS X"}) {
        const std::unique_ptr<Portal> desktop = select(os, test::StandinClient::folder());
        auto* chosen = dynamic_cast<StoreOrOffline*>(desktop.get());
        // Has to stop the test on failure, since the next line uses the pointer.
        ASSERT_TRUE(chosen) << os;
        EXPECT_TRUE(chosen->store()) << os << ": the Steam backend over its library";
    }
    // Not even the sign-in question was put to the library, so it was not tried and then rejected.
    EXPECT_EQ(library.calls("gplay_is_authorized"), 0);
    EXPECT_EQ(library.calls("gplay_player_fetch_self_sync"), 0);
}

} // namespace
} // namespace marbellow::avatar
