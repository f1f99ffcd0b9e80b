#include "avatar/support/standin_client.hpp"
#include "support/console_capture.hpp"
#include "utils/avatar/vaporbind/user.hpp"
#include "utils/pure/error.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace marbellow::vaporbind {
namespace {

using namespace native;

// Identifies SteamUGCQueryCompleted_t when a test posts an answer by hand, so it must go together
// with that struct.
const int kQueryCompleted = k_iClientUGCCallbacks + 1;

// Passes only for a GameError whose text equals the message in full. An exception of another type
// is not caught here and fails the test in GoogleTest. A missing error is recorded without ending
// the test, so the checks after it still run.
void raises(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const GameError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// The content interface over a started stand-in whose queries find two items.
class Content : public ::testing::Test {
  protected:
    // The extra lines follow the common ones, so a test can replace an earlier setting: "ugcitems
    // 1 0" takes the place of "ugcitems 2 3", two items with three tags each. The script is handed
    // over before the library is loaded, and the user is fetched only after init.
    void start(const std::string& extra = "") {
        client.start("user 110000100000abc\napp 480\nugcitems 2 3\n" + extra);
        binding = client.load();
        binding->init();
        user = binding->localUser();
    }
    UserContent content() { return UserContent::init(*binding); }
    // A complete set of valid arguments. Tests spoil one field at a time, so an error can only
    // come from that field.
    static UserQueryArgs published() {
        UserQueryArgs args;
        args.appID = 480;
        args.listType = "published";
        args.ugcType = "itemsAll";
        args.sortOrder = "creationDesc";
        return args;
    }
    void pump() { binding->SteamAPI_RunCallbacks(); }

    test::StandinClient client;
    std::unique_ptr<Vaporbind> binding;
    std::unique_ptr<LocalUser> user;
};

TEST_F(Content, AnAccountQueryNeedsItsApplicationAndNamesFromTheTables) {
    start();
    UserContent ugc = content();
    UserQueryArgs args = published();
    args.appID.reset();
    raises([&] { ugc.newQueryUser(args); }, "invalid appID");
    // Each case spoils one name in a fresh copy of the valid arguments, so no case hides another.
    struct Case {
        std::function<void(UserQueryArgs&)> spoil;
        const char* message;
    };
    for (const Case& c :
         {Case{[](UserQueryArgs& a) { a.listType = "mine"; }, "invalid key listType"},
          Case{[](UserQueryArgs& a) { a.ugcType = "items"; }, "invalid key ugcType"},
          Case{[](UserQueryArgs& a) { a.sortOrder = "best"; }, "invalid key sortOrder"}}) {
        UserQueryArgs spoilt = published();
        c.spoil(spoilt);
        raises([&] { ugc.newQueryUser(spoilt); }, c.message);
    }
    // "rankedBy" is only the beginning of a real key such as "rankedByVote"; names must match
    // whole.
    AllQueryArgs all{"rankedBy", "itemsAll", 480, 1};
    raises([&] { ugc.newQueryAll(all); }, "invalid key qType");
    // Still zero after five refused queries: the arguments are checked before anything is created
    // in the client.
    EXPECT_EQ(client.calls("SteamAPI_ISteamUGC_CreateQueryUserUGCRequest"), 0);
    EXPECT_EQ(client.calls("SteamAPI_ISteamUGC_CreateQueryAllUGCRequest"), 0);

    // The account's own query: list, matching type and sort order passed by their constants.
    auto query = user->newContentQuery("artwork", "favorite", "voteScore", 2);
    EXPECT_EQ(client.calls("user query " + std::to_string(k_EUserUGCList_Favorited) + " " +
                           std::to_string(k_EUGCMatchingUGCType_Artwork) + " " +
                           std::to_string(k_EUserUGCListSortOrder_VoteScoreDesc) + " page 2"),
              1);
    auto everything = ugc.newQueryAll({"rangedByTimeSessions", "everything", 480, 1});
    EXPECT_EQ(client.calls("all query " +
                           std::to_string(k_EUGCQuery_RankedByLifetimePlaytimeSessions) + " " +
                           std::to_string(k_EUGCMatchingUGCType_All)),
              1);
    // An empty id list is no error; the client is asked for zero items.
    auto none = ugc.newQueryDetails({});
    EXPECT_EQ(client.calls("details query 0"), 1);
}

TEST_F(Content, OptionsReachTheClientUntilTheResultAndItemsOnlyAfterIt) {
    start();
    auto query = content().newQueryUser(published());
    // Reading before the query was even sent gives the same error as an unanswered query would
    // need.
    raises([&] { query->getResult(0); }, "query never completed");
    EXPECT_TRUE(query->addRequiredTag("map"));
    raises([&] { query->addRequiredTag(""); }, "invalid argument #1, name not set");
    raises([&] { query->setLanguage(""); }, "invalid argument #1, lang not set");
    raises([&] { query->setCloudFileNameFilter(""); }, "invalid argument #1, filterName not set");
    EXPECT_NE(query->send(), 0u);
    // The lock comes with the answer, not with send, so options pass until the pump.
    EXPECT_TRUE(query->setReturnMetadata(true)) << "sent but not answered yet";
    pump();
    // Equality, not a bit test: no other flag may remain set once the answer is in.
    EXPECT_EQ(query->Flags, UGCQueryRequest::kCompleted);
    raises([&] { query->setReturnOnlyIDs(true); }, "cannot modify query, already sent");

    // Indexes start at 0, so index 1 is the second and last item.
    std::optional<SteamUGCDetails_t> item = query->getResult(1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->m_nPublishedFileId, 1001u);
    EXPECT_STREQ(item->m_rgchTitle, "item 1");
    // One past the end gives an empty result, while a negative index raises.
    EXPECT_FALSE(query->getResult(2));
    raises([&] { query->getResult(-1); }, "invalid argument #1, index out of range");
    EXPECT_EQ(query->getPreviewURL(0), "https://standin.invalid/0.png");
    EXPECT_EQ(query->getMetadata(1), "metadata of 1");
    // The expected value lies above 32 bits, so a statistic cut to 32 bits on its way would fail
    // here.
    EXPECT_EQ(query->getStat(1, "comments"), 0x2'0000'0000ull + k_EItemStatistic_NumComments);
    raises([&] { query->getStat(0, "likes"); }, "invalid argument #2, no such stat");
    // The middle pair is empty but keeps its place, so positions still match the client's tag
    // indexes.
    EXPECT_EQ(query->iterKeyValueTags(0), (std::vector<std::pair<std::string, std::string>>{
                                              {"key0", "value0"}, {"", ""}, {"key2", "value2"}}));
}

TEST_F(Content, AnItemWithoutTagsYieldsNone) {
    start("ugcitems 1 0\n");
    auto query = content().newQueryAll({"rankedByVote", "itemsAll", 480, 1});
    query->send();
    pump();
    EXPECT_TRUE(query->iterKeyValueTags(0).empty());
}

TEST_F(Content, ForeignFailedOrRefusedResultsLeaveTheQueryUnreadable) {
    start("silent\n");
    auto query = content().newQueryUser(published());
    const SteamAPICall_t call = query->send();
    ASSERT_NE(call, 0u);
    ConsoleCapture console;
    // The answer names Id + 1, here 5001 while the query is 5000, so it must not complete this
    // query.
    client.postCallResult(call, kQueryCompleted,
                          SteamUGCQueryCompleted_t{query->Id + 1, k_EResultOK, 2, 2, false}, false);
    pump();
    EXPECT_EQ(query->Flags, 0);
    const SteamAPICall_t again = query->send();
    client.postCallResult(again, kQueryCompleted,
                          SteamUGCQueryCompleted_t{query->Id, k_EResultAccessDenied, 0, 0, false},
                          false);
    pump();
    const SteamAPICall_t third = query->send();
    // The struct reports success, but the last argument marks the call itself as failed, and that
    // outweighs the struct.
    client.postCallResult(third, kQueryCompleted,
                          SteamUGCQueryCompleted_t{query->Id, k_EResultOK, 2, 2, false}, true);
    pump();
    EXPECT_EQ(query->Flags, 0);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  "warn: SendQueryUGCRequest handle mismatch: [5000]vs [5001]",
                  "failed to query UGC: Access denied", "warn: SendQueryUGCRequest failed"}));
    EXPECT_TRUE(query->setReturnTotalOnly(true)) << "a failed query can be changed and sent again";
}

TEST_F(Content, ARefusedCreationOrSendIsReportedAndTheQueryIsReleased) {
    start("refuse SteamAPI_ISteamUGC_CreateQueryAllUGCRequest\n"
          "refuse SteamAPI_ISteamUGC_SendQueryUGCRequest\n");
    UserContent ugc = content();
    // A refused creation still returns an object; the error appears when it is used.
    auto refused = ugc.newQueryAll({"rankedByVote", "itemsAll", 480, 1});
    raises([&] { refused->setSearchText("x"); }, "invalid self: Id nil or invalid");
    {
        auto query = ugc.newQueryUser(published());
        ConsoleCapture console;
        EXPECT_EQ(query->send(), 0u);
        EXPECT_TRUE(console.contains("failed to send user-generated content query"));
        // A send that failed must leave nothing registered to wait for an answer.
        EXPECT_EQ(client.registered(true), 0);
    }
    // The end of the block destroyed the valid query, which accounts for the one release. The
    // refused one is still alive here and holds no valid Id.
    EXPECT_EQ(client.calls("SteamAPI_ISteamUGC_ReleaseQueryUGCRequest"), 1);
}

// Destroying the query must withdraw its registration, or the pump would call into a destroyed
// object.
TEST_F(Content, AQueryDroppedBeforeItsResultIsNotCalledBack) {
    start();
    auto query = content().newQueryUser(published());
    query->send();
    query.reset();
    pump();
    EXPECT_EQ(client.registered(true), 0);
}

} // namespace
} // namespace marbellow::vaporbind
