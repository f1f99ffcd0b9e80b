/*
 * Drives one leaderboard through asynchronous Steam calls. `connect` looks the board up by name,
 * and its answer stores the board in `obj` and sets `connected`, which `loadScores` and
 * `saveScore` require. Each request returns at once; the matching handler later reads what the
 * user or board object has stored and replaces `scores`. The local user is fetched anew in each
 * handler because it may be gone by then.
 */
#include "utils/avatar/vaporbind/score_board.hpp"

#include "utils/avatar/vaporbind/main.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>

namespace marbellow::avatar {

using vaporbind::LocalUser;
using vaporbind::native::SteamAPICall_t;

template <typename Then>
void ScoreBoard::whenAnswered(const char* eventName, SteamAPICall_t call, const void* key,
                              Then then) {
    // The registry may still hold the callback after the board is destroyed. The weak token
    // expires together with `m_alive`, so `then`, which captures `this`, is skipped in that case.
    std::weak_ptr<char> alive = m_alive;
    m_portal.binding().listeners().registerCallListener(eventName, call, key,
                                                        [alive, then](const void*, bool) {
                                                            if (!alive.expired()) {
                                                                then();
                                                            }
                                                        });
}

void ScoreBoard::onError(std::string_view reason) const {
    log("leaderboard error:" + std::string(reason));
}

void ScoreBoard::connect(std::string_view name) {
    connected = false;
    LocalUser* user = m_portal.localUser();
    if (!user) {
        onError("connect failed");
        return;
    }
    SteamAPICall_t call = user->loadLeaderboard(name);
    if (call != 0) {
        // The registry calls the listeners of one call in the order they first registered, so
        // the local user's own handler has stored the board when this one reads it.
        whenAnswered("LeaderboardFindResult", call, this,
                     [this, found = std::string(name)] { onFound(found); });
    }
}

void ScoreBoard::onFound(const std::string& name) {
    LocalUser* user = m_portal.localUser();
    if (!user || !user->Leaderboards) {
        onError("connect failed");
        return;
    }
    auto found = user->Leaderboards->find(name);
    if (found == user->Leaderboards->end()) {
        onError("invalid leaderboard name " + name);
        return;
    }
    // Sharing ownership keeps the board usable here even if the user's map is dropped.
    // `disconnect` leaves `obj` set, so an answer still under way can read it.
    obj = found->second;
    connected = true;
}

void ScoreBoard::loadScores(int first, int last, std::optional<std::string_view> request) {
    if (!connected) {
        onError("cannot download scores, board not connected");
        return;
    }
    // An owned copy, since the callback needs the request kind after the caller's view may have
    // ended.
    const std::string kind(request.value_or("global"));
    busy = true;
    SteamAPICall_t call = obj->downloadEntries(kind, first, last);
    if (call != 0) {
        whenAnswered("LeaderboardScoresDownloaded", call, obj.get(),
                     [this, kind, first, last] { onScoresLoaded(kind, first, last); });
    }
}

void ScoreBoard::onScoresLoaded(const std::string& request, int first, int last) {
    busy = false;
    LocalUser* user = m_portal.localUser();
    if (!obj->Entries || !user) {
        onError("download failed");
        return;
    }
    // Rows are gathered apart and moved in at the end, so `scores` keeps its former content when
    // the download fails.
    std::vector<ScoreRow> rows;
    rows.reserve(obj->Entries->size());
    // The map holds the rows by ascending rank already.
    for (const auto& [rank, entry] : *obj->Entries) {
        // The range is a range of ranks just for "global": asking for 1 to 10 drops a stored entry
        // of rank 11. Other requests keep every entry, whatever its rank.
        if (request == "global" && (rank < first || rank > last)) {
            continue;
        }
        // A short-lived user object resolves the name and the hexadecimal id of the row;
        // `getUserById` throws for an id of 0.
        std::unique_ptr<vaporbind::SteamUser> player = user->getUserById(entry.user);
        rows.push_back({player->getName(), player->getHexSteamID(), rank, entry.score});
    }
    scores = std::move(rows);
}

void ScoreBoard::saveScore(std::int32_t score,
                           std::optional<std::span<const std::int32_t>> details) {
    if (!connected) {
        onError("cannot save scores, connect board first");
        return;
    }
    busy = true;
    SteamAPICall_t call = obj->uploadScore("keepBest", score, details);
    if (call != 0) {
        whenAnswered("LeaderboardScoreUploaded", call, obj.get(),
                     [this, score] { onScoreSaved(score); });
    }
}

void ScoreBoard::onScoreSaved(std::int32_t score) {
    busy = false;
    LocalUser* user = m_portal.localUser();
    if (!obj->globalRank || !user) {
        onError("failed to upload score");
        return;
    }
    // The list shrinks to the user's own row: a score of 500 sent and ranked 3 gives one row with
    // rank 3 and score 500.
    scores = {{user->getName(), user->getHexSteamID(), *obj->globalRank, score}};
}

} // namespace marbellow::avatar
