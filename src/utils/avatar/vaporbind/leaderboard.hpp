#pragma once

// One leaderboard of the client, found by name: downloads rows, uploads the user's score and
// attaches content to the board. Every request is answered at a later pump; the object's own
// handler stores the answer before any handler registered after it for the same call, under the
// same listener key (the object's address), runs.

#include "utils/avatar/vaporbind/native_api.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marbellow::vaporbind {

class Vaporbind;
namespace native {
struct Api;
}

constexpr int kLeaderboardUsersMax = 100;
constexpr int kLeaderboardRowsMax = 100;

struct LeaderboardEntry {
    native::CSteamID user;
    std::int32_t score;
    std::optional<std::vector<std::int32_t>> details; // in the client's order; none when empty
    native::UGCHandle_t ugc;

    bool operator==(const LeaderboardEntry&) const = default;
};

class Leaderboard {
  public:
    // Raises for a missing interface or a handle of 0.
    Leaderboard(Vaporbind& binding, native::ISteamUserStats* owner, native::SteamLeaderboard_t id);
    Leaderboard(const Leaderboard&) = delete;
    Leaderboard& operator=(const Leaderboard&) = delete;

    // Requests give the call handle, or 0 (with a line) when the client refused. `dataRequest` is
    // "global", "aroundUser", "friends" or "users"; the range must grow.
    native::SteamAPICall_t downloadEntries(std::string_view dataRequest,
                                           std::optional<int> rangeStart,
                                           std::optional<int> rangeEnd);
    // 1 to 100 users.
    native::SteamAPICall_t downloadEntriesForUsers(std::span<const native::CSteamID> users);
    // `method` is "none", "keepBest" or "replace"; at most 64 details.
    native::SteamAPICall_t uploadScore(std::string_view method, std::optional<std::int32_t> score,
                                       std::optional<std::span<const std::int32_t>> details = {});
    native::SteamAPICall_t attachUGC(std::optional<native::UGCHandle_t> ugc);

    // "none", "asc" or "desc".
    std::string getSortMethod() const;
    // "none", "num", "secs" or "msecs".
    std::string getDisplayType() const;
    std::optional<std::string> getName() const;
    int getNumEntries() const;

    void onScoresLoaded(const void* payload, bool failed);
    void onScoreUploaded(const void* payload, bool failed);
    void onUGCAttached(const void* payload, bool failed);

    native::ISteamUserStats* Owner;
    native::SteamLeaderboard_t Id;
    // Rows by global rank: added or replaced, never removed.
    std::optional<std::map<int, LeaderboardEntry>> Entries;
    // The user's rank after the last successful upload.
    std::optional<int> globalRank;

  private:
    void checkSelf() const;
    // Registers the handler for the call's result; prints the refusal line for a call of 0.
    native::SteamAPICall_t sent(native::SteamAPICall_t call, const char* eventName,
                                void (Leaderboard::*handler)(const void*, bool));
    // False (with the line) for an answer of another board.
    bool ours(native::SteamLeaderboard_t board) const;
    std::string refusedLine() const;
    const native::Api& api() const;

    Vaporbind& m_binding;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

} // namespace marbellow::vaporbind
