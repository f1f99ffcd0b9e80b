#include "avatar/support/standin_client.hpp"
#include "utils/avatar/vaporbind/dispatch.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow::vaporbind {
namespace {

using namespace native;

const int kStatsReceived = k_iSteamUserStatsCallbacks + 1;

// A started stand-in and the binding's registry over it.
class Dispatch : public ::testing::Test {
  protected:
    // The client is started first because init() raises without one.
    Dispatch() {
        client.start("user 1\napp 480\n");
        binding = client.load();
        binding->init();
    }

    // Handlers are expected to run in the pump() that follows, not to be called from here. The
    // default game matches the app the client was started with.
    void post(std::uint64_t game = 480) {
        client.post(kStatsReceived, UserStatsReceived_t{game, k_EResultOK, 1});
    }
    void pump() { binding->SteamAPI_RunCallbacks(); }
    Listeners& listeners() { return binding->listeners(); }

    // A handler that counts its runs and remembers the last failure flag.
    Handler counting(int& runs, bool* failed = nullptr) {
        // The counter is held by reference and the flag by pointer, so both must outlive the
        // registration. A null flag means the failure value is not wanted.
        return [&runs, failed](const void*, bool failure) {
            ++runs;
            if (failed) {
                *failed = failure;
            }
        };
    }

    test::StandinClient client;
    std::unique_ptr<Vaporbind> binding;
    // Only the addresses of these two matter: they serve as distinct listener objects.
    const char a = 0, b = 0;
};

TEST_F(Dispatch, ListenersOfOneBroadcastShareOneNativeRegistration) {
    int runsA = 0, runsB = 0;
    listeners().registerListener("UserStatsReceived", &a, counting(runsA));
    listeners().registerListener("UserStatsReceived", &b, counting(runsB));
    EXPECT_EQ(client.registered(false), 1);
    post();
    pump();
    EXPECT_EQ(runsA, 1);
    EXPECT_EQ(runsB, 1);
}

TEST_F(Dispatch, TheSameHandlerRegisteredTwiceRunsTwice) {
    int runs = 0;
    Handler handler = counting(runs);
    listeners().registerListener("UserStatsReceived", &a, handler);
    // Neither the listener object nor the handler is used to drop duplicates, so one event gives
    // two runs.
    listeners().registerListener("UserStatsReceived", &a, handler);
    post();
    pump();
    EXPECT_EQ(runs, 2);
}

TEST_F(Dispatch, RemovingTheLastListenerUnregistersAndANewRegistrationHearsAgain) {
    int runsA = 0, runsB = 0;
    listeners().registerListener("UserStatsReceived", &a, counting(runsA));
    listeners().registerListener("UserStatsReceived", &b, counting(runsB));
    listeners().unregisterListener("UserStatsReceived", &a);
    post();
    pump();
    EXPECT_EQ(runsA, 0);
    EXPECT_EQ(runsB, 1);
    // One listener is left, so the shared native registration must survive the other's removal.
    EXPECT_EQ(client.registered(false), 1);

    listeners().unregisterListener("UserStatsReceived", &b);
    EXPECT_EQ(client.registered(false), 0);
    // With nobody registered the event must reach no handler, and the count stays at 1.
    post();
    pump();
    EXPECT_EQ(runsB, 1);

    // The native registration was dropped above, so this has to create a new one, and the count
    // for this listener goes from 0 to 1.
    listeners().registerListener("UserStatsReceived", &a, counting(runsA));
    post();
    pump();
    EXPECT_EQ(runsA, 1);
}

TEST_F(Dispatch, AHandlerMayRemoveItsOwnListenerWhileTheLibraryCallsIt) {
    int runs = 0;
    // The handler removes itself while the library is still inside the call, so the registry must
    // not destroy anything the running call still uses.
    listeners().registerListener("UserStatsReceived", &a, [&](const void*, bool) {
        ++runs;
        listeners().unregisterListener("UserStatsReceived", &a);
    });
    // Two events wait for one pump. The first run removes the listener, so the second event finds
    // none and the count ends at 1.
    post();
    post();
    pump();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(client.registered(false), 0);
}

TEST_F(Dispatch, ACallResultIsDeliveredOnceWithItsFailureFlag) {
    const SteamAPICall_t call = client.newCall();
    int runs = 0;
    bool failed = false;
    // A call listener is keyed by the call handle as well as the event, and its native
    // registration is counted apart from broadcasts.
    listeners().registerCallListener("UserStatsReceived", call, &a, counting(runs, &failed));
    EXPECT_EQ(client.registered(true), 1);
    const UserStatsReceived_t payload{480, k_EResultOK, 1};
    client.postCallResult(call, kStatsReceived, payload, true);
    pump();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(failed);
    EXPECT_EQ(client.registered(true), 0);

    // The key is gone: a second result for that handle reaches nobody.
    listeners().notifyListeners(kStatsReceived, nullptr, false, call);
    EXPECT_EQ(runs, 1);
}

TEST_F(Dispatch, ACallResultObjectIgnoresTheResultOfAnotherCall) {
    const SteamAPICall_t call = client.newCall();
    int runs = 0;
    listeners().registerCallListener("UserStatsReceived", call, &a, counting(runs));
    // A second object for the same event and handle reaches the registry's entry.
    CCallResult probe(listeners(), kStatsReceived, sizeof(UserStatsReceived_t));
    // The handle is set by hand because this probe was never registered with the client.
    probe.record.m_hAPICall = call;
    UserStatsReceived_t payload{480, k_EResultOK, 1};
    // A handle that differs from the probe's own must be dropped before it reaches the registry.
    // The same call with the right handle then runs the handler once.
    probe.record.base.pVtbl->Run2(&probe.record.base, &payload, false, call + 1);
    EXPECT_EQ(runs, 0);
    probe.record.base.pVtbl->Run2(&probe.record.base, &payload, false, call);
    EXPECT_EQ(runs, 1);
    // No native registration stands behind the probe, so its handle is cleared before it is
    // destroyed.
    probe.record.m_hAPICall = 0;
    EXPECT_EQ(probe.record.base.pVtbl->GetCallbackSizeBytes(&probe.record.base),
              static_cast<int>(sizeof(UserStatsReceived_t)));
}

TEST_F(Dispatch, ABroadcastHandlerAlwaysSeesNoFailure) {
    int runs = 0;
    bool failed = true;
    listeners().registerListener("UserStatsReceived", &a, counting(runs, &failed));
    CCallback probe(listeners(), kStatsReceived, sizeof(UserStatsReceived_t));
    UserStatsReceived_t payload{480, k_EResultOK, 1};
    // The failure flag and the call handle belong to call results. Passing true and 99 shows that
    // a broadcast ignores both, and the flag starts as true so that the handler must have written
    // false.
    probe.record.pVtbl->Run2(&probe.record, &payload, true, 99);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(failed);
}

TEST_F(Dispatch, BadRegistrationsAndOutOfRangeIdsRaiseTheirMessages) {
    // Runs the call and compares the whole message. Only GameError is caught, so another exception
    // type fails the test.
    auto raises = [](const std::function<void()>& call, const std::string& message) {
        try {
            call();
            ADD_FAILURE() << "no error, expected: " << message;
        } catch (const GameError& error) {
            EXPECT_EQ(error.what(), message);
        }
    };
    Handler nothing = [](const void*, bool) {};
    raises([&] { listeners().registerCallListener("UserStatsReceived", 0, &a, nothing); },
           "invalid call ID");
    // The name is misspelt on purpose: it is a non-empty string, so it passes the argument check
    // and fails the lookup.
    raises([&] { listeners().registerListener("UserStatsReceivd", &a, nothing); },
           "Invalid event name [UserStatsReceivd]");
    raises([&] { listeners().unregisterListener("Nope", &a); }, "Invalid event name [Nope]");
    raises([&] { listeners().registerListener("", &a, nothing); },
           "invalid argument #2, event name must be a string");
    raises([&] { listeners().registerListener("UserStatsReceived", nullptr, nothing); },
           "invalid argument #3, listener object cannot be nil");
    raises([&] { listeners().registerListener("UserStatsReceived", &a, Handler()); },
           "invalid argument #4, handler must be a function");
    raises([&] { listeners().unregisterListener("", &a); },
           "invalid argument #1, event name must be a string");
    raises([&] { listeners().unregisterListener("UserStatsReceived", nullptr); },
           "invalid argument #2, listener object cannot be nil");
    // Zero, a negative ID and the maximum itself are all rejected, so the upper bound is
    // exclusive.
    for (int id : {0, -1, static_cast<int>(k_iSteamCallbacksMax)}) {
        raises([&] { listeners().notifyListeners(id, nullptr, false, std::nullopt); },
               "invalid argument #1, steam eventID out-of-range");
    }
    raises([&] { CCallback(listeners(), 0, 4); },
           "invalid argument #1, Steam event ID expected, got 0");
    raises([&] { CCallResult(listeners(), -2, 4); },
           "invalid argument #1, Steam event ID expected");
    raises([&] { CCallResult(listeners(), 5, 0); }, "invalid argument #2, valid ctype expected");
    // None of the rejected calls may leave a native registration behind.
    EXPECT_EQ(client.registered(false), 0);
}

TEST(DispatchEvents, TheEventMapHoldsTheTwentyThreeEventsAtTheirIds) {
    std::vector<std::pair<std::string, int>> got;
    // Copying names and IDs into pairs lets one comparison check the count, the order and every
    // ID, so adding or moving an event means changing the list below too.
    for (const EventInfo& event : eventMap()) {
        got.emplace_back(event.name, event.id);
    }
    const int user = k_iSteamUserCallbacks, friends = k_iSteamFriendsCallbacks,
              stats = k_iSteamUserStatsCallbacks, utils = k_iSteamUtilsCallbacks,
              ugc = k_iClientUGCCallbacks, storage = k_iClientRemoteStorageCallbacks;
    const std::vector<std::pair<std::string, int>> expected{
        {"SteamServersConnected", user + 1},
        {"SteamServerConnectFailure", user + 2},
        {"SteamServersDisconnected", user + 3},
        {"GameOverlayActivated", friends + 31},
        {"AvatarImageLoaded", friends + 34},
        {"UserStatsReceived", stats + 1},
        {"UserStatsStored", stats + 2},
        {"UserAchievementStored", stats + 3},
        {"LeaderboardFindResult", stats + 4},
        {"LeaderboardScoresDownloaded", stats + 5},
        {"LeaderboardScoreUploaded", stats + 6},
        {"NumberOfCurrentPlayers", stats + 7},
        {"UserStatsUnloaded", stats + 8},
        {"UserAchievementIconFetched", stats + 9},
        {"GlobalAchievementPercentagesReady", stats + 10},
        {"LeaderboardUGCSet", stats + 11},
        {"GlobalStatsReceived", stats + 12},
        {"LowBatteryPower", utils + 2},
        {"SteamShutdown", utils + 4},
        {"SteamUGCQueryCompleted", ugc + 1},
        {"CreateItemResult", ugc + 3},
        {"SubmitItemUpdateResult", ugc + 4},
        {"RemoteStorageFileShareResult", storage + 7},
    };
    EXPECT_EQ(got, expected);
    // The map also records payload sizes; this one is checked against the structure itself.
    EXPECT_EQ(findEvent("UserStatsStored")->payloadSize,
              static_cast<int>(sizeof(UserStatsStored_t)));
}

} // namespace
} // namespace marbellow::vaporbind
