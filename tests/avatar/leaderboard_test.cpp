#include "avatar/support/standin_client.hpp"
#include "support/console_capture.hpp"
#include "utils/avatar/vaporbind/user.hpp"
#include "utils/pure/error.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <numeric>

namespace marbellow::vaporbind {
namespace {

using namespace native;

// Base number of the user statistics callbacks. Answers posted by hand add the offset of their
// type: 4 for a found board, 5 for downloaded scores, 6 for an uploaded score, 11 for attached
// content.
const int kStats = k_iSteamUserStatsCallbacks;
const SteamLeaderboard_t kMarbles = 0x100;
const CSteamID kAda = 0x110000100000abcull;
const CSteamID kBo = 0x110000100000001ull;
const CSteamID kCy = 0x110000100000002ull;
const CSteamID kDi = 0x110000100000003ull;
const CSteamID kEd = 0x110000100000004ull;
const CSteamID kFay = 0x110000100000005ull;

// A score line holds the board, the user, the score and then optional details. The scores fall
// from 900 to 600, so users 1 to 4 take ranks 1 to 4, and the ranks expected in the tests follow
// from that.
const std::string kBoard = "user 110000100000abc\nname Ada\napp 480\nleaderboard marbles\n"
                           "score marbles 110000100000001 900 3 4\n"
                           "score marbles 110000100000002 800\n"
                           "score marbles 110000100000003 700\n"
                           "score marbles 110000100000004 600\n";

// Passes when the call throws a GameError whose text equals message exactly. A call that returns
// is recorded as a failure without ending the test, so the remaining cases still run; an exception
// of another type is not caught here and does end it.
void raises(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const GameError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// The board "marbles" of the signed-in user, found through the client.
class Board : public ::testing::Test {
  protected:
    // The state must be in place before the client is started, and the board is in the map only
    // after the pump has delivered the answer to the find request. A failed ASSERT leaves this
    // helper but not the calling test. Extra lines are appended, so boards they add get ids after
    // marbles.
    void start(const std::string& extra = "") {
        client.start(kBoard + extra);
        binding = client.load();
        binding->init();
        user = binding->localUser();
        ASSERT_NE(user->loadLeaderboard("marbles"), 0u);
        pump();
        ASSERT_TRUE(user->Leaderboards && user->Leaderboards->count("marbles"));
        board = user->Leaderboards->at("marbles");
    }
    void pump() { binding->SteamAPI_RunCallbacks(); }

    test::StandinClient client;
    std::unique_ptr<Vaporbind> binding;
    std::unique_ptr<LocalUser> user;
    std::shared_ptr<Leaderboard> board;
};

TEST_F(Board, BadArgumentsAndABrokenObjectRaiseAndCallNothing) {
    start();
    // start() may already have asked for names, so the check at the end compares with this count
    // and not with zero.
    const int namesAsked = client.calls("SteamAPI_ISteamUserStats_GetLeaderboardName");
    // One more than is accepted: a later test sends 64 details and 100 users without an error.
    const std::vector<std::int32_t> tooMany(65, 1);
    const std::vector<CSteamID> noUsers;
    const std::vector<CSteamID> tooManyUsers(101, kBo);
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // A range needs a start below its end: 5 to 5 and 3 to -3 are refused here, while other tests
    // send 5 to 6 and -2 to 2. The last two cases are about the constructor, which refuses a null
    // owner and a zero id.
    const std::vector<Case> cases = {
        {[&] { board->downloadEntries("", 1, 10); },
         "invalid argument #1, dataRequest cannot be nil or empty"},
        {[&] { board->downloadEntries("top", 1, 10); }, "invalid argument #1, dataRequest unknown"},
        {[&] { board->downloadEntries("global", std::nullopt, 10); },
         "invalid argument #2, value not set"},
        {[&] { board->downloadEntries("global", 1, std::nullopt); },
         "invalid argument #3, value not set"},
        {[&] { board->downloadEntries("global", 5, 5); },
         "invalid argument #3 or #4, invalid range"},
        {[&] { board->downloadEntries("aroundUser", 3, -3); },
         "invalid argument #3 or #4, invalid range"},
        {[&] { board->downloadEntriesForUsers(noUsers); },
         "invalid argument #1, users out of range"},
        {[&] { board->downloadEntriesForUsers(tooManyUsers); },
         "invalid argument #1, users out of range"},
        {[&] { board->uploadScore("best", 1); },
         "invalid argument #1, upload method cannot be nil"},
        {[&] { board->uploadScore("", 1); }, "invalid argument #1, upload method cannot be nil"},
        {[&] { board->uploadScore("keepBest", std::nullopt); },
         "invalid argument #2, score cannot be nil"},
        {[&] { board->uploadScore("keepBest", 1, tooMany); },
         "invalid argument #3, details not a table or too big"},
        {[&] { board->attachUGC(std::nullopt); }, "invalid argument #1, UGC handle expected"},
        {[&] { Leaderboard(*binding, nullptr, kMarbles); }, "missing or invalid Owner"},
        {[&] { Leaderboard(*binding, board->Owner, 0); }, "missing or invalid leaderboard Id"},
    };
    for (const Case& c : cases) {
        raises(c.call, c.message);
    }

    const std::vector<CSteamID> one{kBo};
    const std::vector<std::function<void()>> methods = {
        [&] { board->downloadEntries("global", 1, 10); },
        [&] { board->downloadEntriesForUsers(one); },
        [&] { board->uploadScore("keepBest", 1); },
        [&] { board->attachUGC(7); },
        [&] { board->getSortMethod(); },
        [&] { board->getDisplayType(); },
        [&] { board->getName(); },
        [&] { board->getNumEntries(); },
    };
    // Either field alone makes the object invalid: first a null Owner with a good id, then a good
    // Owner with id 0. The list is built before the loop starts, so its copy of board->Owner is
    // the intact pointer.
    for (auto broken : {std::pair<ISteamUserStats*, SteamLeaderboard_t>{nullptr, kMarbles},
                        std::pair<ISteamUserStats*, SteamLeaderboard_t>{board->Owner, 0}}) {
        // Keeps the good pair while the board is broken.
        Leaderboard held(*binding, board->Owner, kMarbles);
        std::tie(board->Owner, board->Id) = broken;
        for (const auto& method : methods) {
            raises(method, "invalid self in method call");
        }
        // Without this the next round would build held from a null Owner, and the constructor
        // would raise outside raises().
        std::tie(board->Owner, board->Id) = std::pair(held.Owner, held.Id);
    }
    // Covers the bad arguments and the broken objects together. A check made after the client call
    // would still raise, but would show up here as a call.
    for (const char* entry : {"SteamAPI_ISteamUserStats_DownloadLeaderboardEntries",
                              "SteamAPI_ISteamUserStats_DownloadLeaderboardEntriesForUsers",
                              "SteamAPI_ISteamUserStats_UploadLeaderboardScore",
                              "SteamAPI_ISteamUserStats_AttachLeaderboardUGC"}) {
        EXPECT_EQ(client.calls(entry), 0) << entry;
    }
    EXPECT_EQ(client.calls("SteamAPI_ISteamUserStats_GetLeaderboardName"), namesAsked);
    EXPECT_EQ(client.registered(true), 0);
}

TEST_F(Board, DownloadsKeepRowsByRankAndALaterDownloadReplacesItsRanks) {
    start();
    ASSERT_NE(board->downloadEntries("global", 1, 3), 0u);
    EXPECT_EQ(client.registered(true), 1);
    EXPECT_FALSE(board->Entries) << "the answer comes with the next pump";
    pump();
    EXPECT_EQ(client.registered(true), 0) << "a result's registration ends with its answer";
    using Rows = std::map<int, LeaderboardEntry>;
    ASSERT_TRUE(board->Entries);
    // Rows are keyed by rank. A row without details holds nullopt, not an empty vector.
    EXPECT_EQ(*board->Entries, (Rows{{1, {kBo, 900, std::vector<std::int32_t>{3, 4}, 0}},
                                     {2, {kCy, 800, std::nullopt, 0}},
                                     {3, {kDi, 700, std::nullopt, 0}}}));

    // Fay overtakes Cy: ranks 2 and 3 change hands, rank 1 stays from the first answer.
    client.apply("score marbles 110000100000005 850");
    // The order is now 900, 850, 800, 700, 600. Asking for ranks 2 to 5 overwrites 2 and 3, adds 4
    // and 5, and leaves 1 alone because the answer does not contain it.
    ASSERT_NE(board->downloadEntries("global", 2, 5), 0u);
    pump();
    EXPECT_EQ(*board->Entries, (Rows{{1, {kBo, 900, std::vector<std::int32_t>{3, 4}, 0}},
                                     {2, {kFay, 850, std::nullopt, 0}},
                                     {3, {kCy, 800, std::nullopt, 0}},
                                     {4, {kDi, 700, std::nullopt, 0}},
                                     {5, {kEd, 600, std::nullopt, 0}}}));
}

TEST_F(Board, AtMostSixtyFourDetailsOfARowAreKept) {
    std::string details;
    for (int i = 1; i <= 70; ++i) {
        details += " " + std::to_string(i);
    }
    // A score of 100 lies below the 600 of rank 4, so the row with 70 details gets rank 5.
    start("score marbles 110000100000005 100" + details + "\n");
    // Asked as 5 to 6 because 5 to 5 is an invalid range; no row has rank 6.
    ASSERT_NE(board->downloadEntries("global", 5, 6), 0u);
    pump();
    std::vector<std::int32_t> first64(64);
    std::iota(first64.begin(), first64.end(), 1);
    ASSERT_TRUE(board->Entries && board->Entries->count(5));
    EXPECT_EQ(board->Entries->at(5).details, first64);
}

TEST_F(Board, RequestsReachTheClientWithTheirConstantsAndBuffers) {
    start();
    // The request names go out as numbers: global is 0, aroundUser 1, friends 2 and users 3, and
    // the negative start is passed unchanged. No pump follows in this test, which looks at
    // requests and not at answers.
    for (const char* request : {"global", "aroundUser", "friends", "users"}) {
        EXPECT_NE(board->downloadEntries(request, -2, 2), 0u) << request;
    }
    for (const char* seen :
         {"download 0 -2 2", "download 1 -2 2", "download 2 -2 2", "download 3 -2 2"}) {
        EXPECT_EQ(client.calls(seen), 1) << seen;
    }

    std::vector<CSteamID> users(100);
    // Fills in 100 consecutive ids, from ...001 to ...064 in hexadecimal, since 0x64 is 100.
    std::iota(users.begin(), users.end(), kBo);
    ASSERT_NE(board->downloadEntriesForUsers(users), 0u);
    EXPECT_EQ(client.calls("download users 100 110000100000001 110000100000064"), 1);
    // Given with the higher id first, to show that the users are sent in the caller's order and
    // not sorted.
    const std::vector<CSteamID> two{kEd, kBo};
    ASSERT_NE(board->downloadEntriesForUsers(two), 0u);
    EXPECT_EQ(client.calls("download users 2 110000100000004 110000100000001"), 1);

    const std::vector<std::int32_t> details(64, 9);
    EXPECT_NE(board->uploadScore("keepBest", 500), 0u);
    EXPECT_NE(board->uploadScore("replace", 501, details), 0u);
    EXPECT_NE(board->uploadScore("none", 502, std::vector<std::int32_t>{}), 0u);
    // keepBest is sent as 1, replace as 2 and none as 0. Missing details and an empty list both go
    // out as count 0 with a null pointer, so the client cannot tell them apart.
    for (const char* seen :
         {"upload 1 500 0 null", "upload 2 501 64 buffer", "upload 0 502 0 null"}) {
        EXPECT_EQ(client.calls(seen), 1) << seen;
    }
}

TEST_F(Board, UploadsSetTheRankTheClientReports) {
    start();
    // 750 falls between the stored 800 and 700, which makes it rank 3.
    ASSERT_NE(board->uploadScore("keepBest", 750), 0u);
    EXPECT_FALSE(board->globalRank);
    pump();
    EXPECT_EQ(board->globalRank, 3) << "a changed score gives the new rank";

    client.apply("score marbles 110000100000005 950");
    // The 750 stays because 10 is lower, but the new 950 has pushed it from rank 3 to rank 4. The
    // rank is therefore updated even when the score is not.
    ASSERT_NE(board->uploadScore("keepBest", 10), 0u);
    pump();
    EXPECT_EQ(board->globalRank, 4) << "an unchanged score gives the previous rank";
}

TEST_F(Board, AnswersThatCannotBeTrustedPrintOneLineAndChangeNothing) {
    start();
    client.apply("silent");
    struct Case {
        LeaderboardScoresDownloaded_t answer;
        bool failed;
        std::string line;
    };
    // The first case carries good values, so the failed flag alone has to stop it. The others name
    // a different board or give a row count outside what a download can hold.
    for (const Case& c :
         {Case{{kMarbles, 1, 2}, true, "warn: ScoresLoaded failed"},
          Case{{999, 1, 2}, false, "warn: wrong leaderboard id: [256]vs [999]"},
          Case{{kMarbles, 1, 101}, false, "warn: invalid number of score entries: 101"},
          Case{{kMarbles, 1, -1}, false, "warn: invalid number of score entries: -1"}}) {
        const SteamAPICall_t call = board->downloadEntries("global", 1, 10);
        client.postCallResult(call, kStats + 5, c.answer, c.failed);
        // Made after the request and for this round alone, so it holds just what the pump printed.
        ConsoleCapture console;
        pump();
        EXPECT_EQ(console.lines(), std::vector<std::string>{c.line});
        EXPECT_FALSE(board->Entries);
    }
    ConsoleCapture console;
    board->onScoresLoaded(nullptr, false);
    board->onScoreUploaded(nullptr, false);
    board->onUGCAttached(nullptr, false);
    EXPECT_EQ(console.lines(), std::vector<std::string>(3, "warn: param nil"));

    const SteamAPICall_t none = board->downloadEntries("global", 1, 10);
    // Posted after the bad answers, because their checks need Entries to be still unset.
    client.postCallResult(none, kStats + 5, LeaderboardScoresDownloaded_t{kMarbles, 1, 0}, false);
    pump();
    ASSERT_TRUE(board->Entries) << "an answer without rows still makes the map";
    EXPECT_TRUE(board->Entries->empty());

    struct Upload {
        LeaderboardScoreUploaded_t answer;
        bool failed;
        std::string line;
    };
    // The answers below carry ranks 2 and 3 as their last two values, so a globalRank that stays 6
    // shows that neither was taken over.
    board->globalRank = 6;
    for (const Upload& u :
         {Upload{{1, kMarbles, 5, 1, 2, 3}, true, "ScoreUpload failed"},
          Upload{{1, 999, 5, 1, 2, 3}, false, "warn: wrong leaderboard id: [256]vs [999]"},
          Upload{{0, kMarbles, 5, 1, 2, 3}, false, "warn: failed to set new score"}}) {
        const SteamAPICall_t call = board->uploadScore("keepBest", 5);
        client.postCallResult(call, kStats + 6, u.answer, u.failed);
        // One capture serves the whole loop, so the lines of earlier rounds must go before the
        // pump.
        console.clear();
        pump();
        EXPECT_EQ(console.lines(), std::vector<std::string>{u.line});
        EXPECT_EQ(board->globalRank, 6);
    }
}

TEST_F(Board, AnUnreadableRowIsSkippedAndTheOthersKept) {
    start("unreadable 2\n");
    ASSERT_NE(board->downloadEntries("global", 1, 3), 0u);
    ConsoleCapture console;
    pump();
    EXPECT_EQ(console.lines(), std::vector<std::string>{"warn: failed to fetch entry details"});
    ASSERT_TRUE(board->Entries);
    // Rank 2 stays a gap in the map, so code that walks Entries cannot count on consecutive ranks.
    EXPECT_EQ(board->Entries->size(), 2u);
    EXPECT_EQ(board->Entries->count(2), 0u);
}

TEST_F(Board, AttachedContentReportsTheClientsAnswer) {
    start();
    ConsoleCapture console;
    ASSERT_NE(board->attachUGC(77), 0u);
    pump();
    EXPECT_TRUE(console.lines().empty());
    // Handle 0 is sent and then turned down by the client's answer, whereas a missing handle
    // raises before any call.
    ASSERT_NE(board->attachUGC(0), 0u);
    pump();
    EXPECT_EQ(console.lines(), std::vector<std::string>{"failed to attach UGC: File not found"});

    client.apply("silent");
    const SteamAPICall_t call = board->attachUGC(77);
    // The result inside says OK, yet the failed flag decides.
    client.postCallResult(call, kStats + 11, LeaderboardUGCSet_t{k_EResultOK, kMarbles}, true);
    console.clear();
    pump();
    EXPECT_EQ(console.lines(), std::vector<std::string>{"SetUGC failed failed"});
}

TEST_F(Board, ARefusedRequestPrintsItsLineAndRegistersNothing) {
    start();
    const std::string lost =
        "failed to load scores for leaderboard [marbles], did we lose connection to Steam?";
    const std::vector<CSteamID> one{kBo};
    struct Case {
        const char* entry;
        std::function<SteamAPICall_t()> call;
        std::string line;
    };
    // A refused request yields handle 0, which the method passes on to its caller. Nothing may be
    // registered for it, since no answer would come to end the registration.
    for (const Case& c :
         {Case{"SteamAPI_ISteamUserStats_DownloadLeaderboardEntries",
               [&] { return board->downloadEntries("global", 1, 2); }, lost},
          Case{"SteamAPI_ISteamUserStats_DownloadLeaderboardEntriesForUsers",
               [&] { return board->downloadEntriesForUsers(one); }, lost},
          Case{"SteamAPI_ISteamUserStats_UploadLeaderboardScore",
               [&] { return board->uploadScore("replace", 3); }, lost},
          Case{"SteamAPI_ISteamUserStats_AttachLeaderboardUGC", [&] { return board->attachUGC(3); },
               "failed to attach user-generated content to leaderboard"}}) {
        client.apply(std::string("refuse ") + c.entry);
        ConsoleCapture console;
        EXPECT_EQ(c.call(), 0u) << c.entry;
        EXPECT_EQ(console.lines(), std::vector<std::string>{c.line}) << c.entry;
        EXPECT_EQ(client.registered(true), 0) << c.entry;
    }
}

TEST_F(Board, QueriesNameTheClientsAnswers) {
    // A leaderboard line gives the name, the sort number and the display number. Ids follow the
    // order of the lines, so asc is kMarbles + 1 and msecs is kMarbles + 5.
    start("leaderboard asc 1 0\nleaderboard desc 2 1\nleaderboard secs 0 2\nleaderboard odd 7 9\n"
          "leaderboard msecs 2 3\n");
    struct Case {
        SteamLeaderboard_t id;
        const char* name;
        const char* sort;
        const char* display;
    };
    // Sort 1 is asc and 2 is desc; display 1 is num, 2 is secs and 3 is msecs. Zero reads as none,
    // and so do the numbers 7 and 9, which have no name.
    for (const Case& c :
         {Case{kMarbles + 1, "asc", "asc", "none"}, Case{kMarbles + 2, "desc", "desc", "num"},
          Case{kMarbles + 3, "secs", "none", "secs"}, Case{kMarbles + 4, "odd", "none", "none"},
          Case{kMarbles + 5, "msecs", "desc", "msecs"}}) {
        // Built directly on the id without a find request, because the queries need just an owner
        // and an id.
        Leaderboard other(*binding, board->Owner, c.id);
        EXPECT_EQ(other.getName(), c.name);
        EXPECT_EQ(other.getSortMethod(), c.sort) << c.name;
        EXPECT_EQ(other.getDisplayType(), c.display) << c.name;
    }
    EXPECT_EQ(board->getNumEntries(), 4);
    // 999 is not zero, so the constructor accepts it; that the client has no such board shows only
    // in the missing name.
    EXPECT_EQ(Leaderboard(*binding, board->Owner, 999).getName(), std::nullopt);
}

TEST_F(Board, TheLocalUserKeepsFoundBoardsUnderTheirNamesUntilRelease) {
    start("leaderboard times\n");
    ConsoleCapture console;
    // The request itself succeeds for an unknown name. The failure comes with the answer, and the
    // map keeps its one board.
    ASSERT_NE(user->loadLeaderboard("nothing"), 0u);
    pump();
    EXPECT_EQ(console.lines(), std::vector<std::string>{"warn: leaderboard not found?"});
    EXPECT_EQ(user->Leaderboards->size(), 1u);

    ASSERT_NE(user->loadLeaderboard("times"), 0u);
    pump();
    ASSERT_EQ(user->Leaderboards->size(), 2u);
    EXPECT_EQ(user->Leaderboards->at("times")->Id, kMarbles + 1);
    EXPECT_EQ(user->Leaderboards->at("marbles"), board) << "a board already found stays";

    client.apply("silent");
    struct Case {
        LeaderboardFindResult_t answer;
        bool failed;
        const char* line;
    };
    // The first answer has good values but is marked failed, the second claims a find with handle
    // 0. Neither may replace the stored board, which is checked by comparing pointers.
    for (const Case& c : {Case{{kMarbles, 1}, true, "findLeaderboard failed"},
                          Case{{0, 1}, false, "warn: leaderboard handle invalid"}}) {
        const SteamAPICall_t call = user->loadLeaderboard("marbles");
        client.postCallResult(call, kStats + 4, c.answer, c.failed);
        console.clear();
        pump();
        EXPECT_EQ(console.lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(user->Leaderboards->at("marbles"), board);
    }

    // This refusal comes at the request, so the line is printed at once, without a pump.
    client.apply("refuse SteamAPI_ISteamUserStats_FindLeaderboard");
    console.clear();
    EXPECT_EQ(user->loadLeaderboard("marbles"), 0u);
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{"failed to load leaderboard [marbles], does it exist?"});
    EXPECT_EQ(client.registered(true), 0);

    user->release();
    EXPECT_FALSE(user->Leaderboards);
}

TEST_F(Board, AnAnswerForABoardLetGoOfIsDropped) {
    start();
    ASSERT_NE(board->downloadEntries("global", 1, 3), 0u);
    // The map and the fixture are the board's two shared owners. That the weak pointer expires
    // once both are gone shows that the pending request does not keep the board alive, so its
    // handler must cope with a missing target.
    user->Leaderboards.reset();
    std::weak_ptr<Leaderboard> gone = board;
    board.reset();
    ASSERT_TRUE(gone.expired());
    pump();
    EXPECT_EQ(client.registered(true), 0);
}

} // namespace
} // namespace marbellow::vaporbind
