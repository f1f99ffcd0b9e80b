#include "avatar/support/standin_client.hpp"
#include "support/console_capture.hpp"
#include "utils/avatar/vaporbind/user.hpp"
#include "utils/pure/error.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace marbellow::vaporbind {
namespace {

using namespace native;

// The whole message is compared, so the argument's number and the exact wording are part of what
// callers are promised. A call that returns normally fails the test.
void raises(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const GameError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// The interfaces over a started stand-in.
class Interface : public ::testing::Test {
  protected:
    void start(const std::string& lines) {
        client.start("user 110000100000abc\napp 480\n" + lines);
        binding = client.load();
        binding->init();
    }
    test::StandinClient client;
    std::unique_ptr<Vaporbind> binding;
};

TEST_F(Interface, StatNamesAreCheckedBeforeAnyCall) {
    // 128 characters is the longest name accepted; the same name with one more is refused below.
    start("stat " + std::string(128, 's') + " 4\n");
    UserStats stats = UserStats::init(*binding);
    EXPECT_EQ(stats.getStatInt(std::string(128, 's')), 4);
    raises([&] { stats.getStatInt(std::string(129, 's')); },
           "invalid argument #1, stat name too long");
    raises([&] { stats.setStatInt("", 1); }, "invalid argument #1, stat name cannot be nil");
    raises([&] { stats.unlockAchievement(""); },
           "invalid argument #1, achievement name cannot be nil");
    raises([&] { stats.getAchievement(std::string(129, 'a')); },
           "invalid argument #1, achievement name too long");
    raises([&] { stats.updateAvgRateStat("", 1, 1); },
           "invalid argument #1, avg rate stat name cannot be nil");
    raises([&] { stats.setStatFloat("rate", NAN); }, "invalid argument #2, stat value NaN");
    // The calls about another user take the id first, so a bad name is reported as argument 2 here
    // and as argument 1 above.
    raises([&] { stats.getUserStatInt(0, "wins"); }, "invalid argument #1, steamID not set");
    raises([&] { stats.getUserStatInt(5, ""); }, "invalid argument #2, stat name cannot be nil");
    raises([&] { stats.getUserAchievement(5, std::string(129, 'a')); },
           "invalid argument #2, achievement name too long");
    raises([&] { stats.findLeaderboard(""); },
           "invalid argument #1, leaderboard name cannot be nil or empty");
    raises([&] { stats.findLeaderboard(std::string(129, 'l')); },
           "invalid argument #1, leaderboard name too long");
    // The single call is the one with the 128-character name; none of the refused names got
    // through.
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_GetStat"), 1);
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_SetStat"), 0);
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_SetAchievement"), 0);
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_GetUserStat"), 0);
}

TEST_F(Interface, RefusedStatisticsPrintTheirLineAndGiveNothing) {
    // A refuse line makes the named client function fail, while an unknown name fails simply
    // because the script does not list it.
    start("achievement moon 1\nrefuse SteamAPI_ISteamUserStats_StoreStats\n"
          "refuse SteamAPI_ISteamUserStats_RequestUserStats\n"
          "refuse SteamAPI_ISteamUserStats_GetMostAchievedAchievementInfo\n");
    UserStats stats = UserStats::init(*binding);
    ConsoleCapture console;
    EXPECT_EQ(stats.getStatInt("unknown"), std::nullopt);
    EXPECT_EQ(stats.getAchievement("unknown"), std::nullopt);
    EXPECT_FALSE(stats.setStatInt("unknown", 3));
    EXPECT_FALSE(stats.storeStats());
    EXPECT_EQ(stats.requestUserStats(7), std::nullopt);
    EXPECT_EQ(stats.getAchievementAchievedPercent("unknown"), -1);
    EXPECT_TRUE(stats.iterMostAchieved().empty());
    // Seven calls give only five lines: getAchievement and iterMostAchieved report their failure
    // by the empty result alone.
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  "failed to get int stat, is name valid?", "failed to set int stat",
                  "failed to synchronize stats, try again later", "failed to request user stats",
                  "failed to get achievement achieved percentage"}));
    // Unlike getAchievement, which gives nothing for an unknown name, this call raises an error.
    raises([&] { stats.getAchievementAndTime("unknown"); },
           "failed to get achievement, is name valid?");
    EXPECT_EQ(stats.getAchievementAndTime("moon").achieved, true);
    EXPECT_EQ(client.registered(true), 0);
}

TEST_F(Interface, GlobalHistoryAndRangesOfTheDayCount) {
    start("stat none 0\nstat three 3\nstat many 90\nachievement a 1\nachievement b 0\n");
    UserStats stats = UserStats::init(*binding);
    // Both ends of the range from 0 to 60 days are accepted. 61, -1 and a missing value are
    // refused below with one and the same message.
    for (int days : {0, 60}) {
        EXPECT_TRUE(stats.requestGlobalStats(days)) << days;
    }
    for (std::optional<int> days :
         {std::optional<int>(61), std::optional<int>(-1), std::optional<int>()}) {
        raises([&] { stats.requestGlobalStats(days); },
               "invalid argument #1, days history no in range");
    }
    EXPECT_TRUE(stats.getGlobalStatIntHistory("none").empty());
    EXPECT_EQ(stats.getGlobalStatIntHistory("three"), (std::vector<std::int64_t>{3, 2, 1}));
    EXPECT_EQ(stats.getGlobalStatIntHistory("many").size(), 60u);
    EXPECT_EQ(stats.iterMostAchieved(),
              (std::vector<std::pair<std::string, float>>{{"a", 90.0f}, {"b", 80.0f}}));
    // Numbering starts at 1, not 0.
    EXPECT_EQ(stats.iter_achievements(),
              (std::vector<std::pair<std::uint32_t, std::string>>{{1, "a"}, {2, "b"}}));
}

TEST_F(Interface, AchievementAttributesAndProgressCheckTheirArguments) {
    start("achievement a 0\n");
    UserStats stats = UserStats::init(*binding);
    EXPECT_EQ(stats.getAchievementAttribute("a", "hidden"), "0");
    raises([&] { stats.getAchievementAttribute("a", "icon"); },
           "invalid argument #2, unknown achievement attribute");
    // Step 5 of 3 fails the comparison of the two numbers. In the next call, 0 of 0 passes that
    // comparison, since 0 is not greater than 0, and is then refused because there must be at
    // least one step.
    raises([&] { stats.setAchievementProgress("a", 5, 3); },
           "invalid argument #2, currentStep > maxSteps");
    raises([&] { stats.setAchievementProgress("a", 0, 0); }, "invalid argument #3 maxSteps < 1");
    EXPECT_TRUE(stats.setAchievementProgress("a", 1, 3));
}

TEST_F(Interface, FriendsNameEnumerationsAndCheckIds) {
    start("groups 150\n");
    Friends friends = Friends::init(*binding);
    EXPECT_EQ(friends.getPersonaName(), "") << "the client gave no name";
    EXPECT_EQ(friends.getState(), "online");
    // Once the client is logged off the state has no name of its own and reads as unknown.
    client.apply("loggedoff");
    EXPECT_EQ(friends.getState(), "unknown");
    std::vector<std::string> relationships;
    for (CSteamID id = 0x110000100000010; id < 0x110000100000019; ++id) {
        relationships.push_back(friends.getFriendRelationship(id));
    }
    EXPECT_EQ(relationships, (std::vector<std::string>{"none", "invite_ignored", "invite_recipient",
                                                       "friend", "invite_sender", "blocked",
                                                       "ignored_friend", "suggested", "unknown"}));
    raises([&] { friends.getFriendRelationship(0); }, "invalid argument #1, steamID not set");
    raises([&] { friends.getUserAvatarLarge(0); }, "invalid argument #1, steamID not set");
    EXPECT_EQ(friends.getFriendName(0), "");
    // getFriendName passes the id 0 on to the client and returns its empty answer, while
    // getFriendRelationship stops it first. That is why the next count is nine and not ten.
    EXPECT_EQ(client.calls("SteamAPI_ISteamFriends_GetFriendPersonaName"), 1);
    EXPECT_EQ(client.calls("SteamAPI_ISteamFriends_GetFriendRelationship"), 9);

    auto groups = friends.iter_groups();
    // The script has 150 groups, but the list ends at 100 entries, numbered from 1 to 100.
    ASSERT_EQ(groups.size(), 100u);
    EXPECT_EQ(groups.front(), (std::pair<int, FriendsGroupID_t>{1, 500}));
    EXPECT_EQ(groups.back().first, 100);
    // Replaces the earlier number of groups, and the same interface object sees the new one at
    // once.
    client.apply("groups 1");
    EXPECT_EQ(friends.iter_groups(), (std::vector<std::pair<int, FriendsGroupID_t>>{{1, 500}}));
    EXPECT_TRUE(friends.iter_clans().empty());
}

TEST_F(Interface, FriendshipIsAskedForImmediateFriendsByDefault) {
    start("friend 110000100000001 Bo\n");
    Friends friends = Friends::init(*binding);
    EXPECT_TRUE(friends.isFriend(0x110000100000001));
    // An explicit flag replaces the default, so the same friend is not found among the blocked
    // ones.
    EXPECT_FALSE(friends.isFriend(0x110000100000001, k_EFriendFlagBlocked));
    EXPECT_EQ(friends.size(), 1);
    EXPECT_EQ(friends.iter_friends(),
              (std::vector<std::pair<int, CSteamID>>{{1, 0x110000100000001}}));
}

TEST_F(Interface, UtilitiesNameTheUniverseAndTurnImagesIntoPixels) {
    start("image 3 32 32\n");
    SteamUtils utils = SteamUtils::init(*binding);
    EXPECT_EQ(utils.appID(), 480u);
    EXPECT_EQ(utils.getUniverse(), "public");
    std::optional<RGBAImage> image = utils.getImageRGBA(3);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32u);
    EXPECT_EQ(image->height, 32u);
    // Four bytes for each pixel, so 32 by 32 gives 4096 bytes. Index 3 below is the alpha byte of
    // the first pixel, which is fully opaque.
    EXPECT_EQ(image->pixels.size(), 32u * 32u * 4u);
    EXPECT_EQ(image->pixels[3], 255);
    // No image 4 is scripted, and the result is empty rather than an error.
    EXPECT_FALSE(utils.getImageRGBA(4));

    utils.setNotificationOverlayPosition("topright");
    EXPECT_EQ(client.calls("position 1"), 1);
    raises([&] { utils.setNotificationOverlayPosition("middle"); }, "invalid argument #1");
    raises([&] { utils.setNotificationOverlayPosition(""); },
           "invalid argument #1, position cannot be nil");
}

// The universe is the top byte of the 64-bit id. The other tests use ids whose top byte is 1,
// which is named public; here it is 77 hexadecimal, which has no name. The fixture's start is not
// used because it scripts its own user.
TEST_F(Interface, AnUnknownUniverseHasNoName) {
    client.start("user 7700000000000001\n");
    binding = client.load();
    binding->init();
    EXPECT_EQ(SteamUtils::init(*binding).getUniverse(), "unknown");
}

TEST_F(Interface, CallStatesTellRunningFromFailedCalls) {
    start("");
    SteamUtils utils = SteamUtils::init(*binding);
    raises([&] { utils.isCallComplete(0); }, "invalid argument #1, hSteamAPICall expected");
    const SteamAPICall_t call = client.newCall();
    const UserStatsStored_t result{480, k_EResultOK};
    // The last argument marks the call as failed. The result is only posted here and becomes
    // visible when the callbacks are run below.
    client.postCallResult(call, k_iSteamUserStatsCallbacks + 2, result, true);
    EXPECT_FALSE(utils.isCallComplete(call)) << "still running until the pump";
    binding->SteamAPI_RunCallbacks();
    ConsoleCapture console;
    // Complete means finished, not successful: a failed call counts as complete, but its results
    // cannot be fetched.
    EXPECT_TRUE(utils.isCallComplete(call));
    UserStatsStored_t got{};
    EXPECT_FALSE(utils.getCallResults(call, k_iSteamUserStatsCallbacks + 2, &got, sizeof(got)));
    const std::string line =
        "call failed with\t" + std::to_string(k_ESteamAPICallFailureNetworkFailure);
    // Asking for the state and asking for the results each print the failure, so the same line
    // appears twice.
    EXPECT_EQ(console.lines(), (std::vector<std::string>{line, line}));
    raises([&] { utils.getCallResults(call, 0, &got, sizeof(got)); },
           "invalid argument #2, callbackID expected");
    raises([&] { utils.getCallResults(call, 5, nullptr, 0); },
           "invalid argument #3 struct expected");
}

TEST_F(Interface, RemoteFilesAreListedUntilTheCountOrANamelessFile) {
    start("");
    RemoteStorage storage = RemoteStorage::init(*binding);
    EXPECT_EQ(storage.size(), 0);
    EXPECT_TRUE(storage.iterRemoteFiles().empty());
    client.apply("file a.sav 10 1600000000");
    // A dash gives the file no name. The listing stops there, so c.sav is not listed although size
    // still counts all three files.
    client.apply("file - 0 0");
    client.apply("file c.sav 30 1700000000");
    auto files = storage.iterRemoteFiles();
    EXPECT_EQ(storage.size(), 3);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].first, 1);
    EXPECT_EQ(files[0].second.name, "a.sav");
    EXPECT_EQ(files[0].second.size, 10);
    EXPECT_EQ(files[0].second.ctype, 1600000000);

    std::optional<Quota> quota = storage.getQuota();
    ASSERT_TRUE(quota);
    // The value needs 48 bits, so a step through a 32-bit type would lose its upper part.
    EXPECT_EQ(quota->available, 0xFFFF'FFFF'0000ull) << "64-bit values pass unchanged";
    // The refusal is added after a quota was read successfully, which shows that the second call
    // asks the client again and does not reuse the first answer.
    client.apply("refuse SteamAPI_ISteamRemoteStorage_GetQuota");
    ConsoleCapture console;
    EXPECT_FALSE(storage.getQuota());
    EXPECT_TRUE(console.contains("warn - failed to get remote storage quota"));
    raises([&] { storage.fileShare(""); }, "invalid argument #1, file path expected");
    EXPECT_EQ(client.calls("SteamAPI_ISteamRemoteStorage_FileShare"), 0);
}

} // namespace
} // namespace marbellow::vaporbind
