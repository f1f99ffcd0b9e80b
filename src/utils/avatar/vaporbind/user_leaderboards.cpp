/*
 * Finds a leaderboard by name in two steps: the request returns a call handle at once, and the
 * board is stored in Leaderboards later, when the client's answer arrives. A failed answer ends in
 * a log line and leaves Leaderboards untouched.
 */
#include "utils/avatar/vaporbind/user.hpp"
#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/log.hpp"

namespace marbellow::vaporbind {

native::SteamAPICall_t LocalUser::loadLeaderboard(std::string_view name) {
    native::SteamAPICall_t call = m_interfaces->stats.findLeaderboard(name);
    if (call == 0) {
        log("failed to load leaderboard [" + std::string(name) + "], does it exist?");
        return 0;
    }
    // The callback holds a raw this and may run after the user is destroyed, so m_alive is tested
    // before this is touched.
    std::weak_ptr<char> alive = m_alive;
    m_binding.listeners().registerCallListener("LeaderboardFindResult", call, this,
                                               [this, alive](const void* payload, bool failed) {
                                                   if (!alive.expired()) {
                                                       onLeaderboardLoaded(payload, failed);
                                                   }
                                               });
    return call;
}

void LocalUser::onLeaderboardLoaded(const void* payload, bool failed) {
    if (failed) {
        log("findLeaderboard failed");
        return;
    }
    if (!payload) {
        log("warn: param nil");
        return;
    }
    const auto& found = *static_cast<const native::LeaderboardFindResult_t*>(payload);
    if (found.m_bLeaderboardFound == 0) {
        log("warn: leaderboard not found?");
        return;
    }
    if (found.m_hSteamLeaderboard == 0) {
        log("warn: leaderboard handle invalid");
        return;
    }
    auto board = std::make_shared<Leaderboard>(m_binding, m_interfaces->stats.self(),
                                               found.m_hSteamLeaderboard);
    // The first board found creates the map. A board without a name goes under the empty key, and
    // loading a name again replaces the earlier object.
    if (!Leaderboards) {
        Leaderboards.emplace();
    }
    (*Leaderboards)[board->getName().value_or("")] = std::move(board);
}

} // namespace marbellow::vaporbind
