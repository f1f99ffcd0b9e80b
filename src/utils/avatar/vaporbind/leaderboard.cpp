/*
 * Sends leaderboard requests to the client and keeps their answers in the object. A request checks
 * the object and its arguments, calls the client and passes the call handle to `sent`, which
 * registers the matching handler for that one result. At a later pump the handler checks the
 * failure flag, the payload and the board id before it uses the answer, so `Entries` and
 * `globalRank` stay as they were until then. Bad arguments raise at once, while failed answers are
 * only logged, since no caller is waiting for them.
 */
#include "utils/avatar/vaporbind/leaderboard.hpp"

#include "utils/avatar/vaporbind/results.hpp"
#include "utils/avatar/vaporbind/userstats.hpp"
#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <array>

namespace marbellow::vaporbind {

namespace {

using namespace native;

// One row of the tables below, which are read in either direction: `byName` turns a caller's word
// into the client's value, `nameOf` turns the client's answer into a word.
struct Name {
    std::string_view name;
    int value;
};

constexpr Name kDataRequests[] = {
    {"global", k_ELeaderboardDataRequestGlobal},
    {"aroundUser", k_ELeaderboardDataRequestGlobalAroundUser},
    {"friends", k_ELeaderboardDataRequestFriends},
    {"users", k_ELeaderboardDataRequestUsers},
};

constexpr Name kUploadMethods[] = {
    {"none", k_ELeaderboardUploadScoreMethodNone},
    {"keepBest", k_ELeaderboardUploadScoreMethodKeepBest},
    {"replace", k_ELeaderboardUploadScoreMethodForceUpdate},
};

// "none" has to stay the first row here and in the display types, because `nameOf` falls back to
// the first row.
constexpr Name kSortMethods[] = {
    {"none", k_ELeaderboardSortMethodNone},
    {"asc", k_ELeaderboardSortMethodAscending},
    {"desc", k_ELeaderboardSortMethodDescending},
};

constexpr Name kDisplayTypes[] = {
    {"none", k_ELeaderboardDisplayTypeNone},
    {"num", k_ELeaderboardDisplayTypeNumeric},
    {"secs", k_ELeaderboardDisplayTypeTimeSeconds},
    {"msecs", k_ELeaderboardDisplayTypeTimeMilliSeconds},
};

// The match is exact and case-sensitive, so "Global" is not found. The pointer leads into the
// table itself, and null means an unknown name.
template <std::size_t N>
const Name* byName(const Name (&table)[N], std::string_view name) {
    auto found = std::find_if(std::begin(table), std::end(table),
                              [name](const Name& entry) { return entry.name == name; });
    return found == std::end(table) ? nullptr : found;
}

// The name of the client's answer; the first name of the table for an answer it does not know.
template <std::size_t N>
std::string nameOf(const Name (&table)[N], int value) {
    auto found = std::find_if(std::begin(table), std::end(table),
                              [value](const Name& entry) { return entry.value == value; });
    return std::string(found == std::end(table) ? table[0].name : found->name);
}

} // namespace

Leaderboard::Leaderboard(Vaporbind& binding, ISteamUserStats* owner, SteamLeaderboard_t id)
    : Owner(owner), Id(id), m_binding(binding) {
    if (!owner) {
        throw GameError("missing or invalid Owner");
    }
    if (id == 0) {
        throw GameError("missing or invalid leaderboard Id");
    }
}

const Api& Leaderboard::api() const {
    return m_binding.api();
}

// `Owner` and `Id` are public and can change after construction, so the constructor's test is
// repeated before each use of the client.
void Leaderboard::checkSelf() const {
    if (!Owner || Id == 0) {
        throw GameError("invalid self in method call");
    }
}

// `getName` asks the client again; without a name the brackets in the line stay empty.
std::string Leaderboard::refusedLine() const {
    return "failed to load scores for leaderboard [" + getName().value_or("") +
           "], did we lose connection to Steam?";
}

SteamAPICall_t Leaderboard::sent(SteamAPICall_t call, const char* eventName,
                                 void (Leaderboard::*handler)(const void*, bool)) {
    if (call == 0) {
        log(handler == &Leaderboard::onUGCAttached
                ? "failed to attach user-generated content to leaderboard"
                : refusedLine());
        return 0;
    }
    // The registry can still hold the handler after this object is gone. The weak pointer expires
    // with `m_alive`, so a late result is dropped before `this` is touched. Capturing the shared
    // pointer instead would keep the token alive and defeat the test.
    std::weak_ptr<char> alive = m_alive;
    m_binding.listeners().registerCallListener(
        eventName, call, this, [this, alive, handler](const void* payload, bool failed) {
            if (!alive.expired()) {
                (this->*handler)(payload, failed);
            }
        });
    return call;
}

SteamAPICall_t Leaderboard::downloadEntries(std::string_view dataRequest,
                                            std::optional<int> rangeStart,
                                            std::optional<int> rangeEnd) {
    checkSelf();
    if (dataRequest.empty()) {
        throw GameError("invalid argument #1, dataRequest cannot be nil or empty");
    }
    const Name* request = byName(kDataRequests, dataRequest);
    if (!request) {
        throw GameError("invalid argument #1, dataRequest unknown");
    }
    if (!rangeStart) {
        throw GameError("invalid argument #2, value not set");
    }
    if (!rangeEnd) {
        throw GameError("invalid argument #3, value not set");
    }
    // Equal bounds are refused as well: 1 and 10 pass, 5 and 5 raise. Negative bounds are
    // accepted, such as -4 and 5 for rows around the user.
    if (*rangeStart >= *rangeEnd) {
        throw GameError("invalid argument #3 or #4, invalid range");
    }
    SteamAPICall_t call = api().SteamAPI_ISteamUserStats_DownloadLeaderboardEntries(
        Owner, Id, request->value, *rangeStart, *rangeEnd);
    return sent(call, "LeaderboardScoresDownloaded", &Leaderboard::onScoresLoaded);
}

SteamAPICall_t Leaderboard::downloadEntriesForUsers(std::span<const CSteamID> users) {
    checkSelf();
    // This test must come before the copy, because the array below has exactly
    // `kLeaderboardUsersMax` slots.
    if (users.empty() || users.size() > static_cast<std::size_t>(kLeaderboardUsersMax)) {
        throw GameError("invalid argument #1, users out of range");
    }
    std::array<CSteamID, kLeaderboardUsersMax> ids{};
    std::copy(users.begin(), users.end(), ids.begin());
    SteamAPICall_t call = api().SteamAPI_ISteamUserStats_DownloadLeaderboardEntriesForUsers(
        Owner, Id, ids.data(), static_cast<int>(users.size()));
    return sent(call, "LeaderboardScoresDownloaded", &Leaderboard::onScoresLoaded);
}

SteamAPICall_t Leaderboard::uploadScore(std::string_view method, std::optional<std::int32_t> score,
                                        std::optional<std::span<const std::int32_t>> details) {
    checkSelf();
    const Name* upload = byName(kUploadMethods, method);
    if (!upload) {
        throw GameError("invalid argument #1, upload method cannot be nil");
    }
    if (!score) {
        throw GameError("invalid argument #2, score cannot be nil");
    }
    // Exactly 64 details are still accepted, 65 raise.
    if (details && details->size() > static_cast<std::size_t>(k_cLeaderboardDetailsMax)) {
        throw GameError("invalid argument #3, details not a table or too big");
    }
    // Absent details and an empty span reach the client alike, as a null pointer with a count of
    // 0.
    const std::int32_t* buffer = details ? details->data() : nullptr;
    const int count = details ? static_cast<int>(details->size()) : 0;
    SteamAPICall_t call = api().SteamAPI_ISteamUserStats_UploadLeaderboardScore(
        Owner, Id, upload->value, *score, count > 0 ? buffer : nullptr, count);
    return sent(call, "LeaderboardScoreUploaded", &Leaderboard::onScoreUploaded);
}

SteamAPICall_t Leaderboard::attachUGC(std::optional<UGCHandle_t> ugc) {
    checkSelf();
    // Only a missing handle is refused; any value that is given, 0 included, goes to the client.
    if (!ugc) {
        throw GameError("invalid argument #1, UGC handle expected");
    }
    SteamAPICall_t call = api().SteamAPI_ISteamUserStats_AttachLeaderboardUGC(Owner, Id, *ugc);
    return sent(call, "LeaderboardUGCSet", &Leaderboard::onUGCAttached);
}

std::string Leaderboard::getSortMethod() const {
    checkSelf();
    return nameOf(kSortMethods, api().SteamAPI_ISteamUserStats_GetLeaderboardSortMethod(Owner, Id));
}

std::string Leaderboard::getDisplayType() const {
    checkSelf();
    return nameOf(kDisplayTypes,
                  api().SteamAPI_ISteamUserStats_GetLeaderboardDisplayType(Owner, Id));
}

std::optional<std::string> Leaderboard::getName() const {
    checkSelf();
    const char* name = api().SteamAPI_ISteamUserStats_GetLeaderboardName(Owner, Id);
    // A null name becomes nullopt, while an empty name stays a present, empty string.
    if (!name) {
        return std::nullopt;
    }
    return name;
}

int Leaderboard::getNumEntries() const {
    checkSelf();
    return api().SteamAPI_ISteamUserStats_GetLeaderboardEntryCount(Owner, Id);
}

// The handlers call this before using anything else in the answer, so another board's result
// cannot change this object.
bool Leaderboard::ours(SteamLeaderboard_t board) const {
    if (board != Id) {
        log("warn: wrong leaderboard id: [" + std::to_string(Id) + "]vs [" + std::to_string(board) +
            "]");
        return false;
    }
    return true;
}

void Leaderboard::onScoresLoaded(const void* payload, bool failed) {
    if (failed) {
        log("warn: ScoresLoaded failed");
        return;
    }
    if (!payload) {
        log("warn: param nil");
        return;
    }
    const auto& answer = *static_cast<const LeaderboardScoresDownloaded_t*>(payload);
    if (!ours(answer.m_hSteamLeaderboard)) {
        return;
    }
    // An answer with 101 rows is dropped whole rather than cut to 100. A count of 0 passes.
    if (answer.m_cEntryCount < 0 || answer.m_cEntryCount > kLeaderboardRowsMax) {
        log("warn: invalid number of score entries: " + std::to_string(answer.m_cEntryCount));
        return;
    }
    std::array<std::int32_t, k_cLeaderboardDetailsMax> details{};
    LeaderboardEntry_t entry{};
    // Created even when the answer has no rows, so an empty map means a download was answered and
    // nullopt means none has been yet.
    if (!Entries) {
        Entries.emplace();
    }
    // The index is the position within this answer, from 0, and not the global rank.
    for (int index = 0; index < answer.m_cEntryCount; ++index) {
        if (!api().SteamAPI_ISteamUserStats_GetDownloadedLeaderboardEntry(
                Owner, answer.m_hSteamLeaderboardEntries, index, &entry, details.data(),
                k_cLeaderboardDetailsMax)) {
            log("warn: failed to fetch entry details");
            // One unreadable row is skipped and the rest are still stored, so the map may gain
            // fewer rows than the answer announced.
            continue;
        }
        // The rank is the key, so a later download that returns rank 5 again overwrites the row
        // stored there, even if another user now holds it.
        LeaderboardEntry& row = (*Entries)[entry.m_nGlobalRank];
        // The whole row is assigned, which also clears the details left by the previous holder of
        // the rank.
        row = {entry.m_steamIDUser, entry.m_nScore, std::nullopt, entry.m_hUGC};
        if (entry.m_cDetails > 0) {
            // The buffer holds 64 values, so a reported count of 70 is cut to 64 to keep the copy
            // inside it. Copying only the counted values also leaves out what an earlier row left
            // in the shared buffer.
            const int kept = std::min(entry.m_cDetails, k_cLeaderboardDetailsMax);
            row.details.emplace(details.begin(), details.begin() + kept);
        }
    }
}

void Leaderboard::onScoreUploaded(const void* payload, bool failed) {
    if (failed) {
        log("ScoreUpload failed");
        return;
    }
    if (!payload) {
        log("warn: param nil");
        return;
    }
    const auto& answer = *static_cast<const LeaderboardScoreUploaded_t*>(payload);
    if (!ours(answer.m_hSteamLeaderboard)) {
        return;
    }
    if (answer.m_bSuccess != 1) {
        log("warn: failed to set new score");
        return;
    }
    // If the score changed from rank 12 to rank 7, 7 is stored; if the upload left the score
    // unchanged, the previous rank, 12, still holds.
    globalRank =
        answer.m_bScoreChanged == 1 ? answer.m_nGlobalRankNew : answer.m_nGlobalRankPrevious;
}

// Nothing is stored for an attachment: success is silent, and the other outcomes only leave a log
// line.
void Leaderboard::onUGCAttached(const void* payload, bool failed) {
    if (failed) {
        log("SetUGC failed failed");
        return;
    }
    if (!payload) {
        log("warn: param nil");
        return;
    }
    const auto& answer = *static_cast<const LeaderboardUGCSet_t*>(payload);
    if (!ours(answer.m_hSteamLeaderboard)) {
        return;
    }
    if (answer.m_eResult != k_EResultOK) {
        log("failed to attach UGC:", getError(answer.m_eResult));
    }
}

} // namespace marbellow::vaporbind
