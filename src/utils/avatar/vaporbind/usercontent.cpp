/*
 * Builds Steam user-generated-content queries and reads their results. UserContent turns text keys
 * into client constants, opens a query handle and wraps it in a request object that owns the
 * handle. Options may change the query until onUGCQueryRequestComplete sets kCompleted in Flags;
 * from then on the options throw and the result accessors work. Sending only starts the query, so
 * a caller must wait for that callback before reading. Misuse throws GameError, while a refused
 * option, send or read shows in the return value.
 */
#include "utils/avatar/vaporbind/usercontent.hpp"

#include "utils/avatar/vaporbind/results.hpp"
#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace marbellow::vaporbind {

namespace {

using namespace native;

// One row of a lookup table: the text a caller passes and the client constant it selects. The
// value is a plain int so that one lookup function serves every table below.
struct Name {
    std::string_view name;
    int value;
};

// Keys for UserQueryArgs::listType. Keys are compared exactly, so "votedup" does not match
// "votedUp", and renaming one breaks the callers that pass it.
constexpr Name kListTypes[] = {
    {"published", k_EUserUGCList_Published},
    {"votedOn", k_EUserUGCList_VotedOn},
    {"votedUp", k_EUserUGCList_VotedUp},
    {"votedDown", k_EUserUGCList_VotedDown},
    {"voteDeferred", k_EUserUGCList_WillVoteLater},
    {"favorite", k_EUserUGCList_Favorited},
    {"subscribed", k_EUserUGCList_Subscribed},
    {"usedOrPlayed", k_EUserUGCList_UsedOrPlayed},
    {"followed", k_EUserUGCList_Followed},
};

// Keys for ugcType in both the account query and the application query, so a change here affects
// both factories.
constexpr Name kMatchingTypes[] = {
    {"itemsAll", k_EUGCMatchingUGCType_Items},
    {"itemsMtx", k_EUGCMatchingUGCType_Items_Mtx},
    {"itemsReady", k_EUGCMatchingUGCType_Items_ReadyToUse},
    {"collections", k_EUGCMatchingUGCType_Collections},
    {"artwork", k_EUGCMatchingUGCType_Artwork},
    {"videos", k_EUGCMatchingUGCType_Videos},
    {"screenshots", k_EUGCMatchingUGCType_Screenshots},
    {"guidesAll", k_EUGCMatchingUGCType_AllGuides},
    {"guidesWeb", k_EUGCMatchingUGCType_WebGuides},
    {"guidesIntegrated", k_EUGCMatchingUGCType_IntegratedGuides},
    {"canUseInGame", k_EUGCMatchingUGCType_UsableInGame},
    {"controllerBindings", k_EUGCMatchingUGCType_ControllerBindings},
    {"gameItems", k_EUGCMatchingUGCType_GameManagedItems},
    {"everything", k_EUGCMatchingUGCType_All},
};

// Keys for UserQueryArgs::sortOrder. Application queries have no separate sort order; theirs is
// part of the query type.
constexpr Name kSortOrders[] = {
    {"creationDesc", k_EUserUGCListSortOrder_CreationOrderDesc},
    {"creationAsc", k_EUserUGCListSortOrder_CreationOrderAsc},
    {"titleAsc", k_EUserUGCListSortOrder_TitleAsc},
    {"updatedDesc", k_EUserUGCListSortOrder_LastUpdatedDesc},
    {"subDateDesc", k_EUserUGCListSortOrder_SubscriptionDateDesc},
    {"voteScore", k_EUserUGCListSortOrder_VoteScoreDesc},
};

// Keys for AllQueryArgs::qType. One constant carries both the selection and the ranking:
// "createdByFriends" limits the items to those of friends and ranks them by publication date.
constexpr Name kQueryTypes[] = {
    {"rankedByVote", k_EUGCQuery_RankedByVote},
    {"rankedByPubDate", k_EUGCQuery_RankedByPublicationDate},
    {"rankedByAcceptDate", k_EUGCQuery_AcceptedForGameRankedByAcceptanceDate},
    {"rankedByTrend", k_EUGCQuery_RankedByTrend},
    {"favByFriends", k_EUGCQuery_FavoritedByFriendsRankedByPublicationDate},
    {"createdByFriends", k_EUGCQuery_CreatedByFriendsRankedByPublicationDate},
    {"rankedByReports", k_EUGCQuery_RankedByNumTimesReported},
    {"createdByFollowed", k_EUGCQuery_CreatedByFollowedUsersRankedByPublicationDate},
    {"notYetRated", k_EUGCQuery_NotYetRated},
    {"rankedByVotesTotal", k_EUGCQuery_RankedByTotalVotesAsc},
    {"rankedByVotesUp", k_EUGCQuery_RankedByVotesUp},
    {"rankedByTextSearch", k_EUGCQuery_RankedByTextSearch},
    {"rankedBySubs", k_EUGCQuery_RankedByTotalUniqueSubscriptions},
    {"rankedByTimeTrend", k_EUGCQuery_RankedByPlaytimeTrend},
    {"rankedByTimeTotal", k_EUGCQuery_RankedByTotalPlaytime},
    {"rankedByTimeAvg", k_EUGCQuery_RankedByAveragePlaytimeTrend},
    {"rankedByLifetimeAvg", k_EUGCQuery_RankedByLifetimeAveragePlaytime},
    {"rangedByTimeSessionsTrend", k_EUGCQuery_RankedByPlaytimeSessionsTrend},
    {"rangedByTimeSessions", k_EUGCQuery_RankedByLifetimePlaytimeSessions},
};

// Keys for getStat. "views" selects unique website views, and the two "During" keys are the
// time-period forms of "secsPlayed" and "playSessions".
constexpr Name kStatistics[] = {
    {"subscriptions", k_EItemStatistic_NumSubscriptions},
    {"favorites", k_EItemStatistic_NumFavorites},
    {"followers", k_EItemStatistic_NumFollowers},
    {"subscriptionsUniq", k_EItemStatistic_NumUniqueSubscriptions},
    {"favoritesUniq", k_EItemStatistic_NumUniqueFavorites},
    {"followersUniq", k_EItemStatistic_NumUniqueFollowers},
    {"views", k_EItemStatistic_NumUniqueWebsiteViews},
    {"reportScore", k_EItemStatistic_ReportScore},
    {"secsPlayed", k_EItemStatistic_NumSecondsPlayed},
    {"playSessions", k_EItemStatistic_NumPlaytimeSessions},
    {"comments", k_EItemStatistic_NumComments},
    {"secsPlayedDuring", k_EItemStatistic_NumSecondsPlayedDuringTimePeriod},
    {"playSessionsDuring", k_EItemStatistic_NumPlaytimeSessionsDuringTimePeriod},
};

// Scans the table and returns the value of the first equal key: "artwork" in kMatchingTypes gives
// k_EUGCMatchingUGCType_Artwork. There is no default, so an unknown or empty key throws the
// caller's message instead of reaching the client. N is deduced, so a new row needs no count to be
// updated.
template <std::size_t N>
int lookup(const Name (&table)[N], std::string_view name, const char* message) {
    for (const Name& entry : table) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    throw GameError(message);
}

std::string hex(std::uint64_t value) {
    // A 64-bit value needs at most 16 hex digits, and the ending zero makes 17. Nothing is padded,
    // so 255 becomes "ff".
    char text[17];
    std::snprintf(text, sizeof(text), "%llx", static_cast<unsigned long long>(value));
    return text;
}

template <std::size_t N>
std::string textIn(const std::array<char, N>& buffer) {
    // The text ends at the first zero or at N, whichever comes first, so the zero padding of the
    // buffer stays out of the string.
    return std::string(buffer.data(), strnlen(buffer.data(), N));
}

} // namespace

UserContent UserContent::init(Vaporbind& binding) {
    // The interface is bound to the client, user and pipe handles of the current session. A null
    // interface is raised here, so a UserContent made by init has a non-null m_self and the
    // factories need not test it.
    ClientAccess access = binding.getISteamClient();
    ISteamUGC* self = binding.api().SteamAPI_ISteamClient_GetISteamUGC(
        access.client, access.user, access.pipe, "STEAMUGC_INTERFACE_VERSION010");
    if (!self) {
        throw GameError("Failed to get SteamUGC interface, try updating Steam client");
    }
    return UserContent(binding, self);
}

std::unique_ptr<UGCQueryRequestUser> UserContent::newQueryUser(const UserQueryArgs& args) {
    // Tested before the optional is dereferenced below. The appID of an application query is a
    // plain number and gets no such test.
    if (!args.appID) {
        throw GameError("invalid appID");
    }
    int list = lookup(kListTypes, args.listType, "invalid key listType");
    int matching = lookup(kMatchingTypes, args.ugcType, "invalid key ugcType");
    int sort = lookup(kSortOrders, args.sortOrder, "invalid key sortOrder");
    // The given application goes in as the creator and the 0 after it fills the consumer
    // application. The handle is not tested here: with an invalid one the object is still
    // returned, and its first option, send or read throws in checkSelf.
    UGCQueryHandle_t id = m_binding->api().SteamAPI_ISteamUGC_CreateQueryUserUGCRequest(
        m_self, args.accID, list, matching, sort, *args.appID, 0, args.page);
    return std::make_unique<UGCQueryRequestUser>(*m_binding, m_self, id);
}

std::unique_ptr<UGCQueryRequestAll> UserContent::newQueryAll(const AllQueryArgs& args) {
    int query = lookup(kQueryTypes, args.qType, "invalid key qType");
    int matching = lookup(kMatchingTypes, args.ugcType, "invalid key ugcType");
    UGCQueryHandle_t id = m_binding->api().SteamAPI_ISteamUGC_CreateQueryAllUGCRequest(
        m_self, query, matching, args.appID, 0, args.page);
    return std::make_unique<UGCQueryRequestAll>(*m_binding, m_self, id);
}

std::unique_ptr<UGCQueryRequestDetails>
UserContent::newQueryDetails(const std::vector<PublishedFileId_t>& fileIDs) {
    // The client function takes a pointer to non-const ids, while the caller's vector is const, so
    // a local copy is passed. It has to live only until the call returns.
    std::vector<PublishedFileId_t> ids = fileIDs;
    UGCQueryHandle_t id = m_binding->api().SteamAPI_ISteamUGC_CreateQueryUGCDetailsRequest(
        m_self, ids.data(), static_cast<std::uint32_t>(ids.size()));
    return std::make_unique<UGCQueryRequestDetails>(*m_binding, m_self, id);
}

UGCQueryRequest::UGCQueryRequest(Vaporbind& binding, ISteamUGC* owner, UGCQueryHandle_t id)
    : Owner(owner), Id(id), m_binding(binding) {}

// Gives the handle back to the client, which is why copying is deleted: two owners would release
// the same handle twice. m_alive is destroyed only after this body, and a callback still
// registered then finds it expired and does nothing.
UGCQueryRequest::~UGCQueryRequest() {
    if (Owner && Id != k_UGCQueryHandleInvalid) {
        api().SteamAPI_ISteamUGC_ReleaseQueryUGCRequest(Owner, Id);
    }
}

const Api& UGCQueryRequest::api() const {
    return m_binding.api();
}

// Owner and Id are public and the constructor accepts any values, so they are tested at each use
// rather than once.
void UGCQueryRequest::checkSelf() const {
    if (!Owner) {
        throw GameError("invalid self: Owner nil or invalid");
    }
    if (Id == k_UGCQueryHandleInvalid) {
        throw GameError("invalid self: Id nil or invalid");
    }
}

void UGCQueryRequest::checkModifiable() const {
    checkSelf();
    // Flags stays 0 while a request is under way and after a failed one, so options are still
    // accepted then. A successful completion is what closes the query to changes.
    if (Flags != 0) {
        throw GameError("cannot modify query, already sent");
    }
}

void UGCQueryRequest::checkReadable(int index) const {
    checkSelf();
    if (Flags != kCompleted) {
        throw GameError("query never completed");
    }
    // A negative index must be stopped before the accessors cast it to unsigned, where -1 would
    // become 4294967295. There is no upper check here; an index past the last item is left for the
    // client to refuse.
    if (index < 0) {
        throw GameError("invalid argument #1, index out of range");
    }
}

namespace {
// Used for tag names, the language and the file name filter. The search text and the key-value tag
// are passed on without it, so they may be empty.
void checkText(std::string_view text, const char* message) {
    if (text.empty()) {
        throw GameError(message);
    }
}
} // namespace

bool UGCQueryRequest::addRequiredTag(std::string_view name) {
    checkModifiable();
    checkText(name, "invalid argument #1, name not set");
    // A string_view need not end in a zero, so a temporary string supplies one. The temporary
    // lives until the whole expression ends, which covers the client call.
    return api().SteamAPI_ISteamUGC_AddRequiredTag(Owner, Id, std::string(name).c_str());
}

bool UGCQueryRequest::addExcludedTag(std::string_view name) {
    checkModifiable();
    checkText(name, "invalid argument #1, name not set");
    return api().SteamAPI_ISteamUGC_AddExcludedTag(Owner, Id, std::string(name).c_str());
}

// Defines one option setter that checks the query is still open and forwards a single value.
// Native is pasted onto the common prefix, so the setReturnTotalOnly line below calls
// SteamAPI_ISteamUGC_SetReturnTotalOnly. The result is false when the client refuses the option.
#define VAPORBIND_QUERY_OPTION(Operation, Native, Type)                                            \
    bool UGCQueryRequest::Operation(Type value) {                                                  \
        checkModifiable();                                                                         \
        return api().SteamAPI_ISteamUGC_##Native(Owner, Id, value);                                \
    }
VAPORBIND_QUERY_OPTION(setReturnOnlyIDs, SetReturnOnlyIDs, bool)
VAPORBIND_QUERY_OPTION(setReturnKeyValueTags, SetReturnKeyValueTags, bool)
VAPORBIND_QUERY_OPTION(setReturnLongDescription, SetReturnLongDescription, bool)
VAPORBIND_QUERY_OPTION(setReturnMetadata, SetReturnMetadata, bool)
VAPORBIND_QUERY_OPTION(setReturnChildren, SetReturnChildren, bool)
VAPORBIND_QUERY_OPTION(setReturnAdditionalPreviews, SetReturnAdditionalPreviews, bool)
VAPORBIND_QUERY_OPTION(setReturnTotalOnly, SetReturnTotalOnly, bool)
VAPORBIND_QUERY_OPTION(setReturnPlaytimeStats, SetReturnPlaytimeStats, std::uint32_t)
VAPORBIND_QUERY_OPTION(setAllowCachedResponse, SetAllowCachedResponse, std::uint32_t)
#undef VAPORBIND_QUERY_OPTION

bool UGCQueryRequest::setLanguage(std::string_view lang) {
    checkModifiable();
    checkText(lang, "invalid argument #1, lang not set");
    return api().SteamAPI_ISteamUGC_SetLanguage(Owner, Id, std::string(lang).c_str());
}

bool UGCQueryRequestUser::setCloudFileNameFilter(std::string_view filterName) {
    checkModifiable();
    checkText(filterName, "invalid argument #1, filterName not set");
    return api().SteamAPI_ISteamUGC_SetCloudFileNameFilter(Owner, Id,
                                                           std::string(filterName).c_str());
}

// With true, an item needs just one of the required tags: after adding "a" and "b", an item tagged
// only "a" matches. With false it needs both.
bool UGCQueryRequestAll::setMatchingAnyTag(bool flag) {
    checkModifiable();
    return api().SteamAPI_ISteamUGC_SetMatchAnyTag(Owner, Id, flag);
}

bool UGCQueryRequestAll::setSearchText(std::string_view text) {
    checkModifiable();
    return api().SteamAPI_ISteamUGC_SetSearchText(Owner, Id, std::string(text).c_str());
}

bool UGCQueryRequestAll::setRankedByTrendDays(std::uint32_t numDays) {
    checkModifiable();
    return api().SteamAPI_ISteamUGC_SetRankedByTrendDays(Owner, Id, numDays);
}

bool UGCQueryRequestAll::addRequiredKeyValueTag(std::string_view key, std::string_view value) {
    checkModifiable();
    return api().SteamAPI_ISteamUGC_AddRequiredKeyValueTag(Owner, Id, std::string(key).c_str(),
                                                           std::string(value).c_str());
}

SteamAPICall_t UGCQueryRequest::send() {
    // Only the handles are checked, not Flags, so the same query can be sent again after a failed
    // answer.
    checkSelf();
    SteamAPICall_t call = api().SteamAPI_ISteamUGC_SendQueryUGCRequest(Owner, Id);
    if (call == 0) {
        log("failed to send user-generated content query");
        return 0;
    }
    // The registered callback can outlive this object. The weak pointer lets it notice that and
    // leave without touching the dangling this.
    std::weak_ptr<char> alive = m_alive;
    m_binding.listeners().registerCallListener("SteamUGCQueryCompleted", call, this,
                                               [this, alive](const void* payload, bool failed) {
                                                   if (!alive.expired()) {
                                                       onUGCQueryRequestComplete(payload, failed);
                                                   }
                                               });
    return call;
}

// Runs when the client answers the call made by send. Each early return leaves Flags as it was, so
// a first attempt that fails keeps the query open for changes and another send.
void UGCQueryRequest::onUGCQueryRequestComplete(const void* payload, bool failed) {
    if (failed) {
        log("warn: SendQueryUGCRequest failed");
        return;
    }
    if (!payload) {
        log("warn: parameter nil");
        return;
    }
    const auto& result = *static_cast<const SteamUGCQueryCompleted_t*>(payload);
    // The answer names the query it belongs to. One for another handle must not mark this query
    // completed, or the accessors would read results that are not there.
    if (result.m_handle != Id) {
        log("warn: SendQueryUGCRequest handle mismatch: [" + hex(Id) + "]" + "vs [" +
            hex(result.m_handle) + "]");
        return;
    }
    if (result.m_eResult != k_EResultOK) {
        log("failed to query UGC:", getError(result.m_eResult));
        return;
    }
    // Set last, after every check has passed, because this bit alone unlocks the result accessors.
    Flags |= kCompleted;
}

std::optional<SteamUGCDetails_t> UGCQueryRequest::getResult(int index) {
    checkReadable(index);
    // The details struct is large, with long inline text fields, so it is kept off the stack while
    // the client fills it. The caller receives a copy and the buffer is freed on either return.
    auto details = std::make_unique<SteamUGCDetails_t>();
    if (!api().SteamAPI_ISteamUGC_GetQueryUGCResult(Owner, Id, static_cast<std::uint32_t>(index),
                                                    details.get())) {
        return std::nullopt;
    }
    return *details;
}

std::optional<std::string> UGCQueryRequest::getPreviewURL(int index) {
    checkReadable(index);
    std::array<char, 256> url{};
    if (!api().SteamAPI_ISteamUGC_GetQueryUGCPreviewURL(
            Owner, Id, static_cast<std::uint32_t>(index), url.data(), url.size())) {
        return std::nullopt;
    }
    // The last byte is forced to zero whatever the client wrote, so the address has at most 255
    // characters.
    url.back() = '\0';
    return textIn(url);
}

std::optional<std::string> UGCQueryRequest::getMetadata(int index) {
    checkReadable(index);
    std::array<char, 1024> metadata{};
    if (!api().SteamAPI_ISteamUGC_GetQueryUGCMetadata(Owner, Id, static_cast<std::uint32_t>(index),
                                                      metadata.data(), metadata.size())) {
        return std::nullopt;
    }
    // As with the preview address, this bounds the text, here to 1023 characters.
    metadata.back() = '\0';
    return textIn(metadata);
}

std::optional<std::uint64_t> UGCQueryRequest::getStat(int index, std::string_view statType) {
    checkReadable(index);
    // An unknown statistic name throws, while a statistic the client cannot give for this item
    // returns an empty optional.
    int statistic = lookup(kStatistics, statType, "invalid argument #2, no such stat");
    std::uint64_t value = 0;
    if (!api().SteamAPI_ISteamUGC_GetQueryUGCStatistic(Owner, Id, static_cast<std::uint32_t>(index),
                                                       statistic, &value)) {
        return std::nullopt;
    }
    return value;
}

// Asks for the number of tags first, then copies them one at a time through two reused buffers. An
// item without tags gives an empty vector.
std::vector<std::pair<std::string, std::string>> UGCQueryRequest::iterKeyValueTags(int index) {
    checkReadable(index);
    const auto item = static_cast<std::uint32_t>(index);
    const std::uint32_t count =
        api().SteamAPI_ISteamUGC_GetQueryUGCNumKeyValueTags(Owner, Id, item);
    std::vector<std::pair<std::string, std::string>> tags;
    std::array<char, 64> key{};
    std::array<char, 256> value{};
    for (std::uint32_t tag = 0; tag < count; ++tag) {
        // Cleared for each tag so that no characters of the previous key or value can remain
        // behind a shorter one.
        key.fill('\0');
        value.fill('\0');
        if (api().SteamAPI_ISteamUGC_GetQueryUGCKeyValueTag(
                Owner, Id, item, tag, key.data(), key.size(), value.data(), value.size())) {
            key.back() = '\0';
            value.back() = '\0';
            tags.emplace_back(textIn(key), textIn(value));
        } else {
            // A refused tag still takes its place, so positions match the client's tag numbers: if
            // the second of three is refused, the result is the first pair, an empty pair, then
            // the third.
            tags.emplace_back("", "");
        }
    }
    return tags;
}

} // namespace marbellow::vaporbind
