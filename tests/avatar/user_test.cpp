#include "avatar/support/standin_client.hpp"
#include "support/console_capture.hpp"
#include "utils/avatar/vaporbind/user.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow::vaporbind {
namespace {

using namespace native;

const int kStats = k_iSteamUserStatsCallbacks;
// Has to be the account in the fixture's state file; a report for another account is ignored.
const CSteamID kUser = 0x110000100000abcull;
const std::string kNotLoaded = "user stats not loaded, loadStats() not called or never completed";

// The signed-in user over a started stand-in.
class Local : public ::testing::Test {
  protected:
    // Extra lines follow the base state, and all of it is written before init reads it.
    void start(const std::string& extra = "") {
        client.start("user 110000100000abc\nname Ada\napp 480\nstat wins 7\nstat losses 2\n"
                     "achievement first_win 0\nachievement moon 1\n" +
                     extra);
        binding = client.load();
        binding->init();
        user = binding->localUser();
    }
    void startLoaded(const std::string& extra = "") {
        start(extra);
        ASSERT_TRUE(user->loadStats());
        pump();
        ASSERT_TRUE(user->statsLoaded());
    }
    void pump() { binding->SteamAPI_RunCallbacks(); }

    // Destruction runs from the bottom up, so the user goes before its binding and the binding
    // before the client.
    test::StandinClient client;
    std::unique_ptr<Vaporbind> binding;
    std::unique_ptr<LocalUser> user;
};

TEST_F(Local, TheHexSteamIDIsLowerCaseWithoutPrefixOrLeadingZeros) {
    struct Case {
        const char* id;
        const char* hex;
    };
    // The cases cover a short number, zero, which keeps its single digit, the largest 64-bit
    // value, which must not turn negative, and an ordinary account.
    for (const Case& c :
         {Case{"2a", "2a"}, Case{"0", "0"}, Case{"ffffffffffffffff", "ffffffffffffffff"},
          Case{"110000100000abc", "110000100000abc"}}) {
        test::StandinClient fresh;
        fresh.start(std::string("user ") + c.id + "\n");
        std::unique_ptr<Vaporbind> own = fresh.load();
        own->init();
        std::unique_ptr<LocalUser> local = own->localUser();
        EXPECT_EQ(local->getHexSteamID(), c.hex);
    }
}

TEST_F(Local, StatisticsWorkOnlyAfterTheAnswerAndStoresAreConfirmed) {
    start();
    ConsoleCapture console;
    EXPECT_EQ(user->getStatInt("wins"), std::nullopt);
    EXPECT_EQ(user->getStatFloat("wins"), std::nullopt);
    EXPECT_FALSE(user->getAchievement("moon"));
    EXPECT_FALSE(user->setStatInt("wins", 9));
    EXPECT_FALSE(user->storeStats());
    // One line for each of the five calls above. The two writes return false as well, and the
    // counts below show that they never reached the client.
    EXPECT_EQ(console.lines(), std::vector<std::string>(5, kNotLoaded));
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_SetStat"), 0);
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_StoreStats"), 0);

    ASSERT_TRUE(user->loadStats());
    EXPECT_FALSE(user->statsLoaded()) << "the answer comes with the next pump";
    pump();
    EXPECT_TRUE(user->statsLoaded());
    EXPECT_EQ(user->getStatInt("wins"), 7);
    EXPECT_TRUE(user->setStatInt("wins", 9));
    EXPECT_FALSE(user->statsStored());
    // True means that the client took the request; statsStored changes when the confirmation
    // arrives with the pump.
    EXPECT_TRUE(user->storeStats());
    EXPECT_FALSE(user->statsStored());
    pump();
    EXPECT_TRUE(user->statsStored());
    EXPECT_NE(client.state().find("stat wins 9\n"), std::string::npos) << client.state();
}

TEST_F(Local, AUserWithoutStoredStatisticsReadsZeroWithoutAskingTheClient) {
    // The statistics still count as loaded, since startLoaded checks that: the answer that nothing
    // is stored is a valid one.
    startLoaded("nostats\n");
    EXPECT_EQ(user->getStatInt("wins"), 0);
    // Even an unknown name gives 0 here, because the client that could reject it is not asked.
    EXPECT_EQ(user->getStatInt("no_such_stat"), 0);
    EXPECT_EQ(user->getStatFloat("anything"), 0.0f);
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_GetStat"), 0);
}

TEST_F(Local, ReportsForAnotherGameOrAccountAreIgnoredSilently) {
    start("silent\n");
    ConsoleCapture console;
    // Each report is wrong in one respect: another game, another account, and another game with a
    // failed store.
    client.post(kStats + 1, UserStatsReceived_t{481, k_EResultOK, kUser});
    client.post(kStats + 1, UserStatsReceived_t{480, k_EResultOK, kUser + 1});
    client.post(kStats + 2, UserStatsStored_t{481, k_EResultInvalidParam});
    pump();
    EXPECT_EQ(user->Flags, 0);
    EXPECT_TRUE(console.lines().empty());
    // The failed store of another game must not trigger the reload that a rejected store of this
    // game does.
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_RequestCurrentStats"), 0);

    // The one-shot result of another account's request, failed: neither printed nor recorded.
    std::unique_ptr<SteamUser> other = user->getUserById(kUser + 5);
    // The request is for account kUser + 5, but the answer posted below names kUser, so it is
    // dropped although its game is right.
    std::optional<SteamAPICall_t> call = other->loadStats();
    ASSERT_TRUE(call);
    client.postCallResult(*call, kStats + 1, UserStatsReceived_t{480, k_EResultOK, kUser}, true);
    pump();
    EXPECT_EQ(other->Flags, 0);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(Local, AFailedOrUnusualAnswerPrintsItsReason) {
    start("silent\n");
    std::unique_ptr<SteamUser> other = user->getUserById(kUser + 5);
    ConsoleCapture console;
    std::optional<SteamAPICall_t> call = other->loadStats();
    ASSERT_TRUE(call);
    // This answer has the failure flag set, and the broadcast after it has an error result without
    // one; the two give different messages, and neither sets a flag on its user.
    client.postCallResult(*call, kStats + 1, UserStatsReceived_t{480, k_EResultTimeout, kUser + 5},
                          true);
    client.post(kStats + 1, UserStatsReceived_t{480, k_EResultBusy, kUser});
    pump();
    EXPECT_EQ(console.lines(), (std::vector<std::string>{
                                   "failed to receive user stats: Operation timed out",
                                   "request stats error: Called method busy - action not taken"}));
    EXPECT_EQ(other->Flags, 0);
    EXPECT_EQ(user->Flags, 0);
}

TEST_F(Local, UnloadedStatisticsCountAsNotLoadedAgain) {
    startLoaded();
    // An unload for another account changes nothing; the same event for kUser below takes effect.
    client.post(kStats + 8, UserStatsUnloaded_t{kUser + 1});
    pump();
    EXPECT_TRUE(user->statsLoaded());
    client.post(kStats + 8, UserStatsUnloaded_t{kUser});
    pump();
    EXPECT_FALSE(user->statsLoaded());
    // The unload leaves kHasStats set, so that bit alone does not mean that statistics can be
    // read; reads follow statsLoaded and print the usual message.
    EXPECT_EQ(user->Flags & SteamUser::kHasStats, SteamUser::kHasStats);
    ConsoleCapture console;
    EXPECT_EQ(user->getStatInt("wins"), std::nullopt);
    EXPECT_TRUE(console.contains(kNotLoaded));
}

TEST_F(Local, ABlockingLoadWithoutAnswerGivesUpAfterFiftyOnePasses) {
    start("silent\n");
    std::vector<int> sleeps;
    // The binding's sleep function is replaced, so the test records the waits instead of spending
    // them: 51 sleeps of 20 milliseconds would take 1020.
    binding->SteamAPI_Sleep = [&sleeps](int msecs) { sleeps.push_back(msecs); };
    // Pumps made while starting are subtracted, so that the count covers the blocking load alone.
    const int pumpsBefore = client.calls("SteamAPI_RunCallbacks");
    EXPECT_FALSE(user->loadStatsSync());
    EXPECT_EQ(client.calls("SteamAPI_RunCallbacks") - pumpsBefore, 51);
    EXPECT_EQ(sleeps, std::vector<int>(51, 20));
}

TEST_F(Local, ABlockingLoadReturnsAtTheFirstPassThatBringsTheAnswer) {
    start();
    int sleeps = 0;
    binding->SteamAPI_Sleep = [&sleeps](int) { ++sleeps; };
    EXPECT_TRUE(user->loadStatsSync());
    // A pass pumps before it sleeps, so an answer that is already waiting costs no delay.
    EXPECT_EQ(sleeps, 0);
    EXPECT_TRUE(user->storeStatsSync());
    EXPECT_EQ(sleeps, 0);
}

TEST_F(Local, ARejectedStoreAsksForTheStatisticsAgain) {
    startLoaded();
    ConsoleCapture console;
    client.post(kStats + 2, UserStatsStored_t{480, k_EResultInvalidParam});
    client.post(kStats + 2, UserStatsStored_t{480, k_EResultTimeout});
    pump();
    // The load in startLoaded made the first request, so the two failures together add one. Both
    // print their reason, but they do not both reload.
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_RequestCurrentStats"), 2);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"Store stats failed: Parameter is invalid",
                                        "Store stats failed: Operation timed out"}));
    EXPECT_FALSE(user->statsStored());
}

TEST_F(Local, UnlocksAreDirtyUntilTheClientConfirmsThem) {
    startLoaded();
    EXPECT_TRUE(user->unlockAchievement("first_win"));
    ASSERT_TRUE(user->Achievements);
    const Achievement& entry = user->Achievements->at("first_win");
    EXPECT_EQ(entry.unlocked, true);
    EXPECT_TRUE(entry.dirty);
    EXPECT_TRUE(user->storeStats());
    pump();
    // Looked up afresh, so the check holds whether the confirmation changes the entry or replaces
    // it.
    EXPECT_EQ(user->Achievements->at("first_win").unlocked, true);
    EXPECT_FALSE(user->Achievements->at("first_win").dirty);
    EXPECT_NE(client.state().find("achievement first_win 1\n"), std::string::npos);

    ConsoleCapture console;
    // With loaded statistics an unknown name makes the unlock return false and print a line,
    // whereas getAchievement raises for it.
    EXPECT_FALSE(user->unlockAchievement("no_such"));
    EXPECT_TRUE(console.contains("failed to unlock achievement [no_such]"));
}

TEST_F(Local, AStoredReportOfAnUncachedAchievementTellsUnlockFromProgress) {
    startLoaded();
    // The last two numbers are the progress and its maximum. Zero for both reports an unlock,
    // while 3 of 10 is progress and leaves the achievement locked. Both create a clean cache
    // entry.
    UserAchievementStored_t unlock{480, false, "gold", 0, 0};
    UserAchievementStored_t progress{480, false, "silver", 3, 10};
    client.post(kStats + 3, unlock);
    client.post(kStats + 3, progress);
    pump();
    ASSERT_TRUE(user->Achievements);
    EXPECT_EQ(user->Achievements->at("gold").unlocked, true);
    EXPECT_FALSE(user->Achievements->at("gold").dirty);
    EXPECT_EQ(user->Achievements->at("silver").unlocked, false);
    EXPECT_FALSE(user->Achievements->at("silver").dirty);
}

TEST_F(Local, AnUnknownAchievementRaisesOnceTheStatisticsArrived) {
    start();
    // An empty name raises even before loading. An unknown name gives nothing until the statistics
    // have arrived, because the client cannot be asked about it earlier.
    EXPECT_THROW(user->getAchievement(""), GameError);
    EXPECT_FALSE(user->getAchievement("no_such"));
    ASSERT_TRUE(user->loadStats());
    pump();
    try {
        user->getAchievement("no_such");
        FAIL();
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "failed to get achievement status, is the name valid?");
    }
    EXPECT_TRUE(user->getAchievement("moon"));
    const auto* all = user->getAchievements();
    ASSERT_NE(all, nullptr);
    // The client has two achievements, but the read of moon had already made a cache with one
    // entry, and the list does not complete it.
    EXPECT_EQ(all->size(), 1u) << "a cache made by one read is handed out as it stands";
}

TEST_F(Local, TheAchievementListReadsEveryAchievementOfTheClientOnce) {
    startLoaded();
    // No single read came before this, so there is no cache yet and the list is filled with both
    // achievements of the client.
    const auto* all = user->getAchievements();
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ(all->at("first_win").unlocked, false);
    EXPECT_EQ(all->at("moon").unlocked, true);
}

TEST_F(Local, TheDataFolderTakesTheFirstBufferLargeEnoughAndRaisesPast2048Bytes) {
    start("datafolder 300\n");
    EXPECT_EQ(user->getDataFolder().size(), 300u);
    // The first buffer is too small for 300 bytes and the second holds them.
    EXPECT_EQ(client.calls("SteamAPI_ISteamUser_GetUserDataFolder"), 2);
    client.apply("datafolder 2048");
    try {
        user->getDataFolder();
        FAIL();
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "getDataFolder() failed: size limit exceeded");
    }
    // The count runs on from the first case: 2 calls there and 29 here, 31 in all, before the user
    // gives up. A path of exactly 2048 bytes is already too long.
    EXPECT_EQ(client.calls("SteamAPI_ISteamUser_GetUserDataFolder"), 2 + 29);
}

TEST_F(Local, TheFriendsListIsAskedForOnce) {
    start("friend 110000100000001 Bo\nfriend 110000100000002 Cy\n");
    const auto& friends = user->getFriends();
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]->getName(), "Bo");
    EXPECT_EQ(friends[1]->getHexSteamID(), "110000100000002");
    EXPECT_TRUE(friends[1]->isFriend());
    // The second call is answered from the list kept by the first, so the client's friend count is
    // still read once.
    user->getFriends();
    EXPECT_EQ(client.calls("SteamAPI_ISteamFriends_GetFriendCount"), 1);
    EXPECT_THROW(user->getUserById(0), GameError);
}

TEST_F(Local, ReleaseLeavesNoRegistrationOfItsEvents) {
    start("friend 110000100000001 Bo\n");
    user->getFriends();
    // Four fits the broadcasts that the tests above post without asking for anything first:
    // statistics received, stored and unloaded, and achievement stored. The friend adds none.
    EXPECT_EQ(client.registered(false), 4);
    user->release();
    EXPECT_EQ(client.registered(false), 0);
    // A released user has no account and no flags left, so it no longer passes for a loaded one.
    EXPECT_EQ(user->Id, 0u);
    EXPECT_EQ(user->Flags, 0);
}

TEST_F(Local, AMissingInterfaceFailsTheStartWithItsMessage) {
    struct Case {
        const char* refused;
        const char* message;
    };
    for (const Case& c : {
             Case{"SteamAPI_ISteamClient_GetISteamUser",
                  "Failed to get Steam user, try updating Steam client"},
             Case{"SteamAPI_ISteamClient_GetISteamFriends",
                  "Failed to get SteamFriends interface, try updating Steam client"},
             Case{"SteamAPI_ISteamClient_GetISteamUserStats",
                  "Failed to get SteamUserStats interface, try updating Steam client"},
             Case{"SteamAPI_ISteamClient_GetISteamUtils",
                  "Failed to get SteamUtils interface, try updating Steam client"},
             Case{"SteamAPI_ISteamClient_GetISteamRemoteStorage",
                  "Failed to get SteamRemoteStorage interface, try updating Steam client"},
             Case{"SteamAPI_ISteamClient_GetISteamUGC",
                  "Failed to get SteamUGC interface, try updating Steam client"},
         }) {
        test::StandinClient fresh;
        fresh.start(std::string("user 1\nrefuse ") + c.refused + "\n");
        std::unique_ptr<Vaporbind> own = fresh.load();
        // Starting the binding succeeds even though an interface is refused; the error appears
        // when the user is made.
        own->init();
        try {
            own->localUser();
            // Records the failure without leaving the loop, so the remaining interfaces are still
            // tried.
            ADD_FAILURE() << c.refused;
        } catch (const GameError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        // A user that fails halfway must leave no listener behind, whichever of the six interfaces
        // was missing.
        EXPECT_EQ(fresh.registered(false), 0) << c.refused;
    }
}

TEST_F(Local, AvatarsAreNothingWhenUnsetAndPendingWhileTheLargeOneDownloads) {
    start("avatar small 5\navatar large -1\nimage 5 32 32\n");
    std::optional<RGBAImage> small = user->getAvatarSmall();
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 32u);
    // Four bytes for each pixel: 32 times 32 times 4 is 4096.
    EXPECT_EQ(small->pixels.size(), 32u * 32u * 4u);
    // The state sets no medium avatar, and that gives nothing instead of an empty image.
    EXPECT_EQ(user->getAvatarMedium(), std::nullopt);
    LargeAvatar large = user->getAvatarLarge();
    // For the large avatar, -1 means that the download is still running, so the result says so and
    // holds no image.
    EXPECT_TRUE(large.downloading);
    EXPECT_FALSE(large.image);
}

} // namespace
} // namespace marbellow::vaporbind
