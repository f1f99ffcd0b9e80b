#include "avatar/support/standin_client.hpp"
#include "support/console_capture.hpp"
#include "utils/avatar/vaporbind/main.hpp"

#include <gtest/gtest.h>

namespace marbellow::avatar {
namespace {

using namespace vaporbind::native;

const int kStats = k_iSteamUserStatsCallbacks;

// Users 1 and 2 are friends with names. Users 3 and 4 are not listed as friends, which is why
// their rows are expected without a name. The signed-in user has no score at first.
const std::string kClient = "user 110000100000abc\nname Ada\napp 480\n"
                            "friend 110000100000001 Bo\nfriend 110000100000002 Cy\n"
                            "leaderboard marbles\nleaderboard times\n"
                            "score marbles 110000100000001 900\n"
                            "score marbles 110000100000002 800\n"
                            "score marbles 110000100000003 700\n"
                            "score marbles 110000100000004 600\n";

// A score board of the store backend over the stand-in.
class Scores : public ::testing::Test {
  protected:
    // Signs in and makes the board but leaves it unconnected, so a test can look at the state
    // before a connection.
    void start(const std::string& extra = "") {
        client.start(kClient + extra);
        portal = std::make_unique<SteamPortal>(client.load());
        portal->connect();
        board = portal->board();
    }
    void connected(const std::string& extra = "") {
        start(extra);
        board->connect("marbles");
        // The find answer arrives here; until then connected is false, even though the call has
        // returned.
        portal->update();
        ASSERT_TRUE(board->connected);
    }

    test::StandinClient client;
    std::unique_ptr<SteamPortal> portal;
    std::unique_ptr<ScoreBoard> board;
};

TEST_F(Scores, BeforeAConnectionNothingIsSent) {
    start();
    ConsoleCapture console;
    board->loadScores(1, 10);
    board->saveScore(500);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{
                                   "leaderboard error:cannot download scores, board not connected",
                                   "leaderboard error:cannot save scores, connect board first"}));
    // No request went out, so no answer would come to clear busy if it were set.
    EXPECT_FALSE(board->busy);
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_DownloadLeaderboardEntries"), 0);
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_UploadLeaderboardScore"), 0);
}

TEST_F(Scores, WithoutASignedInUserTheBoardOnlyPrintsItsErrors) {
    // No state file: the client does not run and the backend stays offline.
    portal = std::make_unique<SteamPortal>(client.load());
    portal->connect();
    board = portal->board();
    ConsoleCapture console;
    // Fails during the call itself, as this test makes no update. The disconnect() below prints
    // nothing, so three calls give two lines.
    board->connect("marbles");
    board->loadScores(1, 10);
    board->disconnect();
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  "leaderboard error:connect failed",
                  "leaderboard error:cannot download scores, board not connected"}));
}

TEST_F(Scores, ConnectFindsTheBoardByNameAtTheNextUpdate) {
    start();
    board->connect("marbles");
    EXPECT_FALSE(board->connected);
    portal->update();
    ASSERT_TRUE(board->connected);
    // Board and user share one object, so rows downloaded through either land in the same Entries.
    EXPECT_EQ(board->obj, portal->localUser()->Leaderboards->at("marbles"));

    ConsoleCapture console;
    board->connect("nothing");
    EXPECT_FALSE(board->connected) << "a connect starts unconnected";
    portal->update();
    // An earlier find had succeeded here, and the error then names the missing board. A first
    // connect that finds nothing gives the plainer text checked in the next test.
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"warn: leaderboard not found?",
                                        "leaderboard error:invalid leaderboard name nothing"}));
    EXPECT_FALSE(board->connected);

    board->connect("times");
    portal->update();
    EXPECT_TRUE(board->connected);
    board->disconnect();
    EXPECT_FALSE(board->connected);
}

TEST_F(Scores, AFirstConnectToAMissingBoardCannotConnect) {
    start();
    ConsoleCapture console;
    board->connect("nothing");
    portal->update();
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"warn: leaderboard not found?",
                                                         "leaderboard error:connect failed"}));
    EXPECT_FALSE(board->connected);
}

TEST_F(Scores, AGlobalDownloadKeepsOnlyItsRanksInAscendingOrder) {
    connected();
    board->loadScores(1, 4);
    EXPECT_TRUE(board->busy);
    portal->update();
    EXPECT_FALSE(board->busy);
    ASSERT_EQ(board->scores.size(), 4u);

    // The leaderboard keeps the rows of the wider download; the board shows only ranks 2 to 3.
    board->loadScores(2, 3);
    portal->update();
    EXPECT_EQ(board->obj->Entries->size(), 4u);
    EXPECT_EQ(board->scores, (std::vector<ScoreRow>{{"Cy", "110000100000002", 2, 800},
                                                    {"", "110000100000003", 3, 700}}));
    EXPECT_EQ(client.calls("download 0 2 3"), 1);
}

TEST_F(Scores, OtherRequestsKeepEveryRowThatArrived) {
    connected();
    board->loadScores(1, 4);
    portal->update();
    // For friends the two numbers are not ranks: ranks 2 to 4 lie outside -1 to 1 and are kept all
    // the same.
    board->loadScores(-1, 1, "friends");
    portal->update();
    EXPECT_EQ(client.calls("download 2 -1 1"), 1);
    EXPECT_EQ(board->scores, (std::vector<ScoreRow>{{"Bo", "110000100000001", 1, 900},
                                                    {"Cy", "110000100000002", 2, 800},
                                                    {"", "110000100000003", 3, 700},
                                                    {"", "110000100000004", 4, 600}}));
}

TEST_F(Scores, ASavedScoreBecomesTheOneRowOfTheUser) {
    connected();
    board->loadScores(1, 4);
    portal->update();
    board->saveScore(750);
    EXPECT_TRUE(board->busy);
    EXPECT_EQ(client.calls("upload 1 750 0 null"), 1) << "the best score is kept";
    portal->update();
    EXPECT_FALSE(board->busy);
    // 750 comes third behind 900 and 800. The four rows loaded before are replaced, not merged.
    EXPECT_EQ(board->scores, (std::vector<ScoreRow>{{"Ada", "110000100000abc", 3, 750}}));
}

TEST_F(Scores, FailedAnswersPrintTheirReasonAndKeepTheScores) {
    connected();
    client.apply("silent");
    // Set by hand, so that a failed answer that cleared or replaced the rows would be noticed.
    board->scores = {{"Bo", "110000100000001", 1, 900}};
    const std::vector<ScoreRow> before = board->scores;

    ConsoleCapture console;
    board->loadScores(1, 4);
    // The download and upload answers take the handles the stand-in gives next.
    client.postCallResult(client.newCall() - 1, kStats + 5,
                          LeaderboardScoresDownloaded_t{0x100, 1, 101}, false);
    portal->update();
    EXPECT_FALSE(board->busy);
    board->saveScore(10);
    // newCall() hands out the handle after the one the upload got, so minus 1 names the pending
    // request. This holds as long as no other request is made in between.
    client.postCallResult(client.newCall() - 1, kStats + 6,
                          LeaderboardScoreUploaded_t{0, 0x100, 10, 0, 0, 0}, false);
    portal->update();
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  "warn: invalid number of score entries: 101", "leaderboard error:download failed",
                  "warn: failed to set new score", "leaderboard error:failed to upload score"}));
    EXPECT_EQ(board->scores, before);
}

TEST_F(Scores, ARequestTheClientRefusedLeavesTheBoardBusy) {
    // The refusal covers downloads alone, so the find request in connected() still works.
    connected("refuse SteamAPI_ISteamUserStats_DownloadLeaderboardEntries\n");
    ConsoleCapture console;
    board->loadScores(1, 4);
    // busy is set by the call and cleared by an answer, and a refused request gets none.
    EXPECT_TRUE(board->busy);
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{"failed to load scores for leaderboard [marbles], did "
                                       "we lose connection to Steam?"});
}

TEST_F(Scores, RegistrationsEndWithTheirAnswersAndWithTheBoard) {
    connected();
    // Taken once the board is connected, so it holds the registrations that are meant to last.
    // Objects made for the users in the rows must not add to it.
    const int broadcasts = client.registered(false);
    board->loadScores(1, 4);
    portal->update();
    board->saveScore(950);
    portal->update();
    EXPECT_EQ(client.registered(true), 0);
    EXPECT_EQ(client.registered(false), broadcasts) << "the rows' user objects are gone";

    // A board let go of before its answer: the answer changes nothing and frees its object.
    board->loadScores(1, 4);
    // Two answers are now pending, a download and a find. After the board is dropped, one update
    // has to end both registrations without reaching the board.
    board->connect("times");
    board.reset();
    portal->update();
    EXPECT_EQ(client.registered(true), 0);
    portal->disconnect();
    EXPECT_EQ(client.calls("registered at shutdown"), 0);
}

} // namespace
} // namespace marbellow::avatar
