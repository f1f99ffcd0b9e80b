#include "avatar/support/standin_client.hpp"
#include "support/console_capture.hpp"
#include "support/temp_dir.hpp"
#include "utils/avatar/portal_selector.hpp"
#include "utils/avatar/store_or_offline.hpp"
#include "utils/avatar/vaporbind/main.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow::avatar {
namespace {

using namespace vaporbind::native;

const std::string kNoStore =
    "Failed to initialize Steam API, Steam integration will not be available";

// The offline player is a working portal and not an error state: it reports connected and has a
// name and an id. It takes no statistics, so the 3 set here reads back as nil. The os text marks
// the round in which a check failed.
void expectOfflineAsPlayerOne(Portal& portal, const std::string& os) {
    EXPECT_FALSE(portal.loadStats()) << os;
    const User user = portal.getUser();
    EXPECT_EQ(user.name, "player") << os;
    EXPECT_EQ(user.id, "1") << os;
    EXPECT_TRUE(portal.isConnected()) << os;
    EXPECT_FALSE(portal.areStatsReady()) << os << ": the sync must send nothing";
    portal.setStat("int", "balls_lost", 3);
    EXPECT_TRUE(portal.getStat("int", "balls_lost").isNil()) << os;
    EXPECT_FALSE(portal.saveStats()) << os;
    portal.update();
}

TEST(PortalSelector, WithoutTheClientLibraryEverySystemRunsOfflineAsPlayerOne) {
    for (const char* os : {"Android", "Linux", "Windows", "OS X"}) {
        ConsoleCapture console;
        const std::unique_ptr<Portal> portal = select(os, "/nonexistent/folder");
        ASSERT_TRUE(portal) << os;
        portal->connect();
        // The message is printed when a start of the client was tried and failed. Android does not
        // try, so it goes offline without it.
        EXPECT_EQ(console.contains(kNoStore), std::string(os) != "Android") << os;
        expectOfflineAsPlayerOne(*portal, os);
    }
}

TEST(PortalSelector, AFileThatIsNoLibraryLeavesTheGameOffline) {
    TempDir folder;
    // The file has the library's name but holds plain text, so the folder is found and the load
    // itself fails. The outcome must equal that of a missing folder.
    folder.write("libsteam_api.so", "not a shared library");
    ConsoleCapture console;
    const std::unique_ptr<Portal> portal = select("Linux", folder.str());
    portal->connect();
    EXPECT_EQ(console.lines(), std::vector<std::string>{kNoStore});
    expectOfflineAsPlayerOne(*portal, "Linux");
}

TEST(PortalSelector, AndroidNeverLoadsTheClientLibrary) {
    test::StandinClient client;
    client.start("user 110000100000abc\nname Ada\napp 480\n");
    // A started client whose pump count shows whether anything started it again.
    std::unique_ptr<vaporbind::Vaporbind> own = client.load();
    own->init();
    own->SteamAPI_RunCallbacks();
    const std::unique_ptr<Portal> portal = select("Android", test::StandinClient::folder());
    portal->connect();
    portal->update();
    EXPECT_EQ(portal->getUser().id, "1");
    // The 1 is the pump made through own. A store backend pumps in update() even when offline,
    // which would have raised the count to 2.
    EXPECT_EQ(client.calls("SteamAPI_RunCallbacks"), 1);
}

TEST(PortalSelector, AClientThatDoesNotStartLeavesTheGameOfflineAsBefore) {
    test::StandinClient client;
    ConsoleCapture console;
    // The library loads here, but the client was given no state, so its start fails.
    const std::unique_ptr<Portal> portal = select("Linux", test::StandinClient::folder());
    portal->connect();
    EXPECT_EQ(console.lines(), std::vector<std::string>{kNoStore});
    expectOfflineAsPlayerOne(*portal, "Linux");
}

TEST(PortalSelector, ASignedInClientNamesTheUserAfterItsSteamID) {
    test::StandinClient client;
    client.start("user 110000100000abc\nname Ada\napp 480\n");
    const std::unique_ptr<Portal> portal = select("Linux", test::StandinClient::folder());
    portal->connect();
    EXPECT_TRUE(portal->isConnected());
    const User user = portal->getUser();
    EXPECT_EQ(user.name, "Ada");
    // The id is the 64-bit SteamID in lower-case hexadecimal without a prefix, which takes 15
    // digits here.
    EXPECT_EQ(user.id, "110000100000abc");
    EXPECT_EQ(user.id.size(), 15u);
}

// The store backend itself over the stand-in.
class Store : public ::testing::Test {
  protected:
    // The state has to be set before connect(), which starts the client. The portal is declared
    // after the client and so is destroyed before it.
    void start(const std::string& lines) {
        client.start(lines);
        portal = std::make_unique<SteamPortal>(client.load());
        portal->connect();
    }
    test::StandinClient client;
    std::unique_ptr<SteamPortal> portal;
};

TEST_F(Store, OfflineItAnswersNothingAndKeepsPumping) {
    ConsoleCapture console;
    portal = std::make_unique<SteamPortal>(client.load());
    portal->connect();
    EXPECT_EQ(console.lines(), std::vector<std::string>{kNoStore});
    EXPECT_FALSE(portal->online());
    EXPECT_FALSE(portal->loadStats());
    EXPECT_FALSE(portal->areStatsReady());
    EXPECT_FALSE(portal->saveStats());
    // The bare store backend admits that it is not connected, unlike the offline player that
    // select() falls back to.
    EXPECT_FALSE(portal->isConnected());
    const User user = portal->getUser();
    EXPECT_EQ(user.name, "");
    EXPECT_EQ(user.id, "");
    portal->update();
    portal->update();
    EXPECT_EQ(client.calls("SteamAPI_RunCallbacks"), 2);
}

TEST_F(Store, StatisticsBecomeReadyWithTheAnswerToLoadStats) {
    start("user 110000100000abc\nname Ada\napp 480\nstat wins 4\nachievement moon 0\n");
    EXPECT_TRUE(portal->isConnected());
    ConsoleCapture console;
    // Asking too early does not raise: it gives nil and prints the reason.
    EXPECT_TRUE(portal->getStat("int", "wins").isNil());
    EXPECT_TRUE(
        console.contains("user stats not loaded, loadStats() not called or never completed"));
    EXPECT_TRUE(portal->loadStats());
    EXPECT_FALSE(portal->areStatsReady());
    // loadStats() just sends the request; its answer arrives with this pump.
    portal->update();
    EXPECT_TRUE(portal->areStatsReady());
    EXPECT_EQ(portal->getStat("int", "wins"), Value(4));
    // A number given as a double is accepted for an int statistic and stored as 6.
    EXPECT_TRUE(portal->setStat("int", "wins", Value(6.0)));
    // A bool statistic is an achievement. It can be set but not taken back here: false and nil are
    // refused and leave it as it was.
    EXPECT_FALSE(portal->setStat("bool", "moon", Value(false)));
    EXPECT_FALSE(portal->setStat("bool", "moon", Value()));
    EXPECT_EQ(portal->getStat("bool", "moon"), Value(false));
    EXPECT_TRUE(portal->setStat("bool", "moon", Value(true)));
    EXPECT_EQ(portal->getStat("bool", "moon"), Value(true));
    EXPECT_TRUE(portal->saveStats());
    EXPECT_NE(client.state().find("stat wins 6\n"), std::string::npos);
    EXPECT_NE(client.state().find("achievement moon 1\n"), std::string::npos);
}

TEST_F(Store, AUserWithoutStoredStatisticsReadsZero) {
    start("user 1\napp 480\nnostats\n");
    portal->loadStats();
    portal->update();
    // An answer without stored statistics still counts as loaded, so an unknown name reads 0,
    // where it would read nil before the answer.
    EXPECT_EQ(portal->getStat("int", "anything"), Value(0));
}

TEST_F(Store, AnUnknownStatTypeRaises) {
    start("user 1\napp 480\n");
    // The match is exact, so Int with a capital fails. No statistics were loaded, which shows that
    // the type is checked first: getStat() with a known type would give nil here.
    for (const char* type : {"string", "Int", ""}) {
        try {
            portal->setStat(type, "wins", Value(1));
            ADD_FAILURE() << type;
        } catch (const GameError& error) {
            EXPECT_EQ(error.what(), std::string("unknown stat type ") + type);
        }
        EXPECT_THROW(portal->getStat(type, "wins"), GameError) << type;
    }
}

TEST_F(Store, TheClientsConnectionEventsPrintTheirLines) {
    start("user 1\napp 480\n");
    ConsoleCapture console;
    // The events wait in the client until one update delivers them in order. Each failed connect
    // prints two lines, the second chosen by its retry flag; the disconnect and the shutdown print
    // one each. The connected and overlay events print nothing, which gives six lines in all.
    client.post(k_iSteamUserCallbacks + 2,
                SteamServerConnectFailure_t{k_EResultConnectFailed, true});
    client.post(k_iSteamUserCallbacks + 2, SteamServerConnectFailure_t{k_EResultTimeout, false});
    client.post(k_iSteamUserCallbacks + 3, SteamServersDisconnected_t{k_EResultRemoteDisconnect});
    client.post(k_iSteamUserCallbacks + 1, SteamServersConnected_t{});
    client.post(k_iSteamUtilsCallbacks + 4, SteamShutdown_t{});
    client.post(k_iSteamFriendsCallbacks + 31, GameOverlayActivated_t{1});
    portal->update();
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  "client connect attept failed, reason:Connect failed", "will retry",
                  "client connect attept failed, reason:Operation timed out", "giving up",
                  "client disconnected, reason:Remote disconnect", "steam shutdown"}));
    EXPECT_TRUE(portal->binding().overlayActive);
    client.post(k_iSteamFriendsCallbacks + 31, GameOverlayActivated_t{0});
    portal->update();
    EXPECT_FALSE(portal->binding().overlayActive);
}

TEST_F(Store, AMissingInterfaceEndsTheConnect) {
    // A client that starts but lacks an interface is an error and not a reason to go offline, so
    // connect() raises.
    client.start("user 1\nrefuse SteamAPI_ISteamClient_GetISteamUserStats\n");
    portal = std::make_unique<SteamPortal>(client.load());
    try {
        portal->connect();
        FAIL();
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(),
                     "Failed to get SteamUserStats interface, try updating Steam client");
    }
}

TEST_F(Store, DisconnectRemovesEveryRegistrationBeforeTheLibraryEnds) {
    start("user 1\napp 480\n");
    // The broadcast registrations made by connect(). This number has to change along with the set
    // of events the backend listens to.
    EXPECT_EQ(client.registered(false), 9);
    portal->disconnect();
    EXPECT_EQ(client.calls("registered at shutdown"), 0);
    EXPECT_FALSE(portal->online());
}

} // namespace
} // namespace marbellow::avatar
