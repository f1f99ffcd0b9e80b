#include "avatar/support/standin_client.hpp"
#include "support/console_capture.hpp"
#include "utils/avatar/vaporbind/user.hpp"
#include "utils/pure/error.hpp"

#include <cstdio>
#include <gtest/gtest.h>

namespace marbellow::vaporbind {
namespace {

using namespace native;

// The client's post functions pass on a number, bytes and a size, so nothing checks that an offset
// such as kStats + 12 fits the payload type given with it.
const int kStats = k_iSteamUserStatsCallbacks;
const int kStorage = k_iClientRemoteStorageCallbacks;
const std::string kNotLoaded = "user stats not loaded, loadStats() not called or never completed";
const std::string kGlobalNotLoaded =
    "user stats not loaded, loadGlobalStats() not called or never completed";
const std::string kPercentagesNotLoaded = "global achievements not loaded, "
                                          "loadGlobalAchievementPercentages() not called or never "
                                          "completed";

// Wants a GameError with exactly this message. ADD_FAILURE records the missing error and lets the
// test go on, while an exception of another type is not caught here.
void raises(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "expected: " << message;
    } catch (const GameError& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

// The signed-in user of application 480 over a started stand-in.
class Global : public ::testing::Test {
  protected:
    // The state has to be complete before init, which reads it; extra lines go after the base
    // ones.
    void start(const std::string& extra = "") {
        client.start("user 110000100000abc\nname Ada\napp 480\nstat wins 7\nfstat time 3\n"
                     "achievement first_win 0\nachievement moon 1\n" +
                     extra);
        binding = client.load();
        binding->init();
        user = binding->localUser();
    }
    // An ASSERT that fails in here leaves this helper, not the test that called it.
    void startLoaded(const std::string& extra = "") {
        start(extra);
        ASSERT_TRUE(user->loadStats());
        pump();
        ASSERT_TRUE(user->statsLoaded());
    }
    void pump() { binding->SteamAPI_RunCallbacks(); }

    // Members are destroyed in reverse order: first the user, then the binding it came from, and
    // last the client with its state folder.
    test::StandinClient client;
    std::unique_ptr<Vaporbind> binding;
    std::unique_ptr<LocalUser> user;
};

TEST_F(Global, GlobalStatisticsNeedTheUserStatisticsAndThenTheirOwnAnswer) {
    start();
    ConsoleCapture console;
    // The optional result has three outcomes: 0 when the user statistics are not loaded and the
    // client is not asked, a non-zero handle for a request on its way, and nullopt when the client
    // refuses, as the test of refused requests shows.
    EXPECT_EQ(user->loadGlobalStats(7), 0u);
    EXPECT_EQ(console.lines(), std::vector<std::string>{kNotLoaded});
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_RequestGlobalStats"), 0);

    ASSERT_TRUE(user->loadStats());
    pump();
    console.clear();
    EXPECT_EQ(user->getGlobalStatInt("wins"), std::nullopt);
    EXPECT_EQ(user->getGlobalStatFloat("time"), std::nullopt);
    EXPECT_EQ(user->getGlobalStatIntHistory("wins"), std::nullopt);
    EXPECT_EQ(user->getGlobalStatFloatHistory("time"), std::nullopt);
    EXPECT_EQ(console.lines(), std::vector<std::string>(4, kGlobalNotLoaded));
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_GetGlobalStat"), 0);

    std::optional<SteamAPICall_t> call = user->loadGlobalStats(7);
    ASSERT_TRUE(call && *call != 0);
    EXPECT_FALSE(user->globalStatsLoaded()) << "the answer comes with the next pump";
    pump();
    EXPECT_TRUE(user->globalStatsLoaded());
    // The expected totals are a thousand times the user's own values, 7 wins giving 7000 and a
    // time of 3 giving 3000.0, so reading the user's own statistic by mistake would show.
    EXPECT_EQ(user->getGlobalStatInt("wins"), 7000);
    EXPECT_EQ(user->getGlobalStatFloat("time"), 3000.0);
    // Seven days were asked for and the integer history has seven entries, but the float history
    // below has three: a short history is not padded.
    EXPECT_EQ(user->getGlobalStatIntHistory("wins"),
              (std::vector<std::int64_t>{7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(user->getGlobalStatFloatHistory("time"), (std::vector<double>{1.5, 1.0, 0.5}));
    EXPECT_EQ(user->getGlobalStatInt("unknown"), std::nullopt);

    // A day count out of range raises, where unloaded statistics just print a line; 7 was accepted
    // above and 61 is not.
    raises([&] { user->loadGlobalStats(61); }, "invalid argument #1, days history no in range");
    user->release();
    EXPECT_FALSE(user->globalStatsLoaded());
}

// A case holds the game in the answer, its result, the failure flag of the call and the lines
// expected. Game 481 is not the running application 480, so its answers print nothing even when
// they failed: the game is checked before the failure. For game 480, the flag decides which of two
// messages appears.
TEST_F(Global, GlobalAnswersThatFailOrBelongToAnotherApplicationLeaveTheirBitClear) {
    struct Case {
        std::uint64_t game;
        EResult result;
        bool failed;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {481, k_EResultOK, false, {}},
        {481, k_EResultFail, true, {}},
        {480, k_EResultFail, true, {"failed to receive global stats: Generic failure"}},
        {480, k_EResultFileNotFound, false, {"RequestGlobalStats error: File not found"}}};
    // The second case sets the failure flag beside a result of OK: the flag wins, and the message
    // ends in "Success" because it still quotes the result.
    const std::vector<Case> percentageCases{
        {481, k_EResultOK, false, {}},
        {480, k_EResultOK, true, {"failed to fetch global achievement percentages: Success"}},
        {480, k_EResultFail, false, {"RequestGlobalAchievements error: Generic failure"}}};
    startLoaded();
    client.apply("silent");
    ConsoleCapture console;
    for (const Case& c : cases) {
        const SteamAPICall_t call = user->loadGlobalStats(1).value();
        client.postCallResult(call, kStats + 12, GlobalStatsReceived_t{c.game, c.result}, c.failed);
        // Cleared after the request, so that the comparison covers what the pump prints.
        console.clear();
        pump();
        EXPECT_EQ(console.lines(), c.lines) << c.game << " " << c.result;
        EXPECT_FALSE(user->globalStatsLoaded());
    }
    for (const Case& c : percentageCases) {
        const SteamAPICall_t call = user->loadGlobalAchievementPercentages();
        client.postCallResult(call, kStats + 10,
                              GlobalAchievementPercentagesReady_t{c.game, c.result}, c.failed);
        console.clear();
        pump();
        EXPECT_EQ(console.lines(), c.lines) << c.game << " " << c.result;
        EXPECT_FALSE(user->globalAchievementsLoaded());
    }
    // Counts the call results still waited for: an answer ends its registration even when it
    // failed or was ignored.
    EXPECT_EQ(client.registered(true), 0);
}

TEST_F(Global, RefusedGlobalRequestsReportAndRegisterNothing) {
    startLoaded("refuse SteamAPI_ISteamUserStats_RequestGlobalStats\n"
                "refuse SteamAPI_ISteamUserStats_RequestGlobalAchievementPercentages\n");
    ConsoleCapture console;
    // The two requests show a refusal differently: nullopt here, but 0 for the percentages, which
    // is also their result when the user statistics are not loaded. The console line tells those
    // two cases apart.
    EXPECT_EQ(user->loadGlobalStats(3), std::nullopt);
    EXPECT_EQ(user->loadGlobalAchievementPercentages(), 0u);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"failed to request global stats",
                                        "failed to load Global Achievement Percentages"}));
    EXPECT_EQ(client.registered(true), 0);
}

TEST_F(Global, PercentagesAndTheMostAchievedListComeAfterTheirAnswer) {
    start();
    ConsoleCapture console;
    EXPECT_EQ(user->loadGlobalAchievementPercentages(), 0u);
    EXPECT_EQ(console.lines(), std::vector<std::string>{kNotLoaded});
    ASSERT_TRUE(user->loadStats());
    pump();
    console.clear();
    EXPECT_EQ(user->getAchievementAchievedPercent("moon"), -1.0f);
    EXPECT_EQ(user->getMostAchieved(), std::nullopt);
    EXPECT_EQ(console.lines(), std::vector<std::string>(2, kPercentagesNotLoaded));

    ASSERT_NE(user->loadGlobalAchievementPercentages(), 0u);
    pump();
    ASSERT_TRUE(user->globalAchievementsLoaded());
    EXPECT_EQ(user->getAchievementAchievedPercent("moon"), 50.0f);
    EXPECT_EQ(user->getAchievementAchievedPercent("unknown"), -1.0f);

    // Leaves a dirty entry for moon in the cache and none for first_win, so the list below has to
    // merge a cached name with an uncached one.
    ASSERT_TRUE(user->unlockAchievement("moon"));
    std::optional<std::vector<Achievement>> most = user->getMostAchieved();
    ASSERT_TRUE(most);
    ASSERT_EQ(most->size(), 2u);
    EXPECT_EQ((*most)[0].name, "first_win");
    EXPECT_EQ((*most)[0].unlocked, std::nullopt) << "not in the cache: a name and a rate";
    EXPECT_EQ((*most)[0].rate, 90.0f);
    EXPECT_EQ((*most)[1].name, "moon");
    EXPECT_EQ((*most)[1].unlocked, true);
    EXPECT_TRUE((*most)[1].dirty) << "the cached entry as it stands";
    EXPECT_EQ((*most)[1].rate, 80.0f);
    ASSERT_EQ(user->Achievements->size(), 1u) << "the cache is not extended";
    // The single read above gave 50 for moon and the list gives 80, so the cached entry has taken
    // its rate from the list.
    EXPECT_EQ(user->Achievements->at("moon").rate, 80.0f);
}

// The name goes into a fixed array inside the event; snprintf cuts a name that is too long and
// still ends it with a zero byte.
UserAchievementIconFetched_t iconEvent(std::uint64_t game, const char* name, int image) {
    UserAchievementIconFetched_t event{game, {}, true, image};
    std::snprintf(event.m_rgchAchievementName, sizeof(event.m_rgchAchievementName), "%s", name);
    return event;
}

TEST_F(Global, AnIconOnItsWayArrivesThroughItsEventAndIsKeptUntilTheEntryChanges) {
    // Icon 0 means that the image is not there yet; image 9, two pixels by one, is what the event
    // will name later.
    startLoaded("icon moon 0\nimage 9 2 1\n");
    const std::string asked = "SteamAPI_ISteamUserStats_GetAchievementIcon";
    // Passing false counts the listeners for broadcast events. The number is taken first because
    // the user already has some of its own.
    const int broadcasts = client.registered(false);
    EXPECT_EQ(user->getAchievementIcon("moon"), std::nullopt);
    EXPECT_EQ(client.calls(asked), 1);
    EXPECT_EQ(client.registered(false), broadcasts + 1);
    // Asking for the icon also caches the achievement, which gives the later event an entry to put
    // the image in.
    ASSERT_EQ(user->Achievements->count("moon"), 1u);
    EXPECT_EQ(user->Achievements->at("moon").unlocked, true);

    // Three events that must not fill the icon of moon: one from another game, one with image 0,
    // and one for another achievement.
    client.post(kStats + 9, iconEvent(481, "moon", 9));
    client.post(kStats + 9, iconEvent(480, "moon", 0));
    client.post(kStats + 9, iconEvent(480, "first_win", 9));
    pump();
    EXPECT_FALSE(user->Achievements->at("moon").icon);
    EXPECT_EQ(user->Achievements->count("first_win"), 0u)
        << "an icon for an achievement not cached is dropped";

    client.post(kStats + 9, iconEvent(480, "moon", 9));
    pump();
    const std::vector<std::uint8_t> pixels{9, 9, 9, 255, 9, 9, 9, 255};
    std::optional<AchievementIcon> icon = user->getAchievementIcon("moon");
    ASSERT_TRUE(icon && icon->pixels);
    EXPECT_EQ(icon->pixels->pixels, pixels);
    EXPECT_EQ(icon->pixels->width, 2u);
    EXPECT_EQ(client.calls(asked), 1) << "a kept icon is not asked for";

    // From here the client hands out the image at once, so the reads below need no event and no
    // pump.
    client.apply("icon moon 9");
    ASSERT_TRUE(user->unlockAchievement("moon"));
    // The unlock made the entry dirty, and a dirty entry does not serve its kept icon: the count
    // of requests goes from 1 to 2 and then 3.
    for (int call = 2; call <= 3; ++call) {
        icon = user->getAchievementIcon("moon");
        ASSERT_TRUE(icon && icon->pixels);
        EXPECT_EQ(client.calls(asked), call) << "a dirty entry's icon is fetched again";
    }

    user->release();
    EXPECT_EQ(client.registered(false), 0) << "release ends the icon registration";
}

TEST_F(Global, AnAchievementWithoutAnIconGivesNoPixelsFromTheServiceAndThenFromTheCache) {
    // Icon -1 stands for an achievement without one, and broken names an image 7 that this state
    // does not describe.
    startLoaded("icon first_win -1\nimage 9 1 1\nachievement broken 0\nicon broken 7\n");
    const std::string asked = "SteamAPI_ISteamUserStats_GetAchievementIcon";
    for (int round = 1; round <= 2; ++round) {
        std::optional<AchievementIcon> icon = user->getAchievementIcon("first_win");
        // An icon without pixels is a real answer, that there is none, and it is cached: the
        // second round asks nobody. No icon object at all means that the image is still on its way
        // or could not be read.
        ASSERT_TRUE(icon);
        EXPECT_FALSE(icon->pixels);
        EXPECT_EQ(client.calls(asked), 1) << "round " << round;
    }
    std::optional<AchievementIcon> moon = user->getAchievementIcon("moon");
    ASSERT_TRUE(moon && moon->pixels);
    EXPECT_EQ(moon->pixels->pixels, (std::vector<std::uint8_t>{9, 9, 9, 255}));
    EXPECT_EQ(user->getAchievementIcon("broken"), std::nullopt) << "an image it cannot read";
}

TEST_F(Global, AnIconNeedsANameAndTheUserStatistics) {
    start();
    // The name is checked before the statistics, so this raises although nothing is loaded yet.
    raises([&] { user->getAchievementIcon(""); }, "invalid argument #1, achievement name not set");
    ConsoleCapture console;
    EXPECT_EQ(user->getAchievementIcon("moon"), std::nullopt);
    EXPECT_EQ(console.lines(), std::vector<std::string>{kNotLoaded});
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_GetAchievementIcon"), 0);
}

TEST_F(Global, ThePlayersCountReachesTheCallbackOrMinusOne) {
    start();
    raises([&] { user->numberOfPlayers({}); }, "invalid argument #1, callback must be a function");
    std::vector<std::int32_t> counts;
    auto keep = [&](std::int32_t count) { counts.push_back(count); };
    ASSERT_NE(user->numberOfPlayers(keep), 0u);
    EXPECT_TRUE(counts.empty());
    pump();
    EXPECT_EQ(counts, std::vector<std::int32_t>{3});

    client.apply("silent");
    struct Case {
        NumberOfCurrentPlayers_t answer;
        bool failed;
        std::int32_t count;
    };
    // The answer is a success mark and a count. Five players are reported as 5 when the mark is 1
    // and the call did not fail; a mark of 0 or a failed call turns the same count into -1.
    for (const Case& c :
         {Case{{0, 5}, false, -1}, Case{{1, 5}, true, -1}, Case{{1, 5}, false, 5}}) {
        counts.clear();
        client.postCallResult(user->numberOfPlayers(keep), kStats + 7, c.answer, c.failed);
        pump();
        EXPECT_EQ(counts, std::vector<std::int32_t>{c.count});
    }

    client.apply("refuse SteamAPI_ISteamUserStats_GetNumberOfCurrentPlayers");
    counts.clear();
    ConsoleCapture console;
    // A refused request returns 0 and neither runs the callback nor prints a line, so the return
    // value is the sole sign of it.
    EXPECT_EQ(user->numberOfPlayers(keep), 0u);
    pump();
    EXPECT_TRUE(counts.empty());
    EXPECT_TRUE(console.lines().empty());
    EXPECT_EQ(client.registered(true), 0);
}

TEST_F(Global, AnApplicationContentQueryIsForThisApplicationFromPageOne) {
    start("ugcitems 2 0\n");
    auto query = user->newContentQueryApp("itemsAll", "rankedByVote");
    ASSERT_TRUE(query);
    EXPECT_EQ(client.calls("all query app 480 page 1"), 1);
    EXPECT_TRUE(user->newContentQueryApp("itemsAll", "rankedByTrend", 3));
    EXPECT_EQ(client.calls("all query app 480 page 3"), 1);
    raises([&] { user->newContentQueryApp("itemsAll", "rankedByNothing"); }, "invalid key qType");
}

// Builds the answer to a share request for tests that post it themselves; a name too long for the
// array is cut.
RemoteStorageFileShareResult_t shareResult(EResult result, UGCHandle_t file, const char* name) {
    RemoteStorageFileShareResult_t payload{result, file, {}};
    std::snprintf(payload.m_rgchFilename, sizeof(payload.m_rgchFilename), "%s", name);
    return payload;
}

TEST_F(Global, ASharedFileKeepsItsHandleUnderItsName) {
    start("file save.dat 10 1\nfile best.dat 4 2\n");
    ConsoleCapture console;
    ASSERT_NE(user->fileShare("best.dat"), 0u);
    // The map does not exist until a share has succeeded, so a caller has to test it before
    // reading.
    EXPECT_FALSE(user->RemoteFiles);
    pump();
    ASSERT_TRUE(user->RemoteFiles);
    EXPECT_EQ(*user->RemoteFiles, (std::map<std::string, UGCHandle_t>{{"best.dat", 0x9001}}));

    // The state has no such file, yet the request itself is accepted; the failure comes with the
    // answer.
    ASSERT_NE(user->fileShare("lost.dat"), 0u);
    pump();
    EXPECT_EQ(console.lines(), std::vector<std::string>{"failed to share file: File not found"});

    client.apply("silent");
    console.clear();
    // The failed answer carries handle 0x9005, which must not be stored. The next one succeeds
    // with 0x9007 and takes the place of 0x9001.
    client.postCallResult(user->fileShare("best.dat"), kStorage + 7,
                          shareResult(k_EResultFail, 0x9005, "best.dat"), true);
    pump();
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{"failed to make share file call: Generic failure"});
    client.postCallResult(user->fileShare("best.dat"), kStorage + 7,
                          shareResult(k_EResultOK, 0x9007, "best.dat"), false);
    pump();
    EXPECT_EQ(*user->RemoteFiles, (std::map<std::string, UGCHandle_t>{{"best.dat", 0x9007}}))
        << "a later share replaces the handle";

    client.apply("refuse SteamAPI_ISteamRemoteStorage_FileShare");
    console.clear();
    EXPECT_EQ(user->fileShare("save.dat"), 0u);
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{
                  "failed to share file [save.dat], did we lose connection to Steam?"});
    EXPECT_EQ(client.registered(true), 0);

    user->release();
    EXPECT_FALSE(user->RemoteFiles);
}

} // namespace
} // namespace marbellow::vaporbind
