/*
 * Requests application-wide statistics, achievement percentages and the current player count, and
 * answers queries on the first two once they have arrived. Each request that the client accepts
 * registers a call listener under this object, and the answer comes back through it later. For
 * statistics and percentages, the answer sets a bit in `Flags`, and the getters refuse with a log
 * line until that bit is set. The two requests themselves need the user's own statistics first,
 * while the player count has no such condition and hands its answer to a callback.
 */
#include "utils/avatar/vaporbind/live_handler.hpp"
#include "utils/avatar/vaporbind/results.hpp"
#include "utils/avatar/vaporbind/user.hpp"
#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

namespace marbellow::vaporbind {

namespace {

constexpr const char* kGlobalStatsNotLoaded =
    "user stats not loaded, loadGlobalStats() not called or never completed";
constexpr const char* kGlobalAchievementsNotLoaded = "global achievements not loaded, "
                                                     "loadGlobalAchievementPercentages() not "
                                                     "called or never completed";

} // namespace

// True means the caller must give up, and the reason has then already been logged, so callers
// return their empty value without a line of their own.
bool LocalUser::needsGlobalStats() const {
    if (!globalStatsLoaded()) {
        log(kGlobalStatsNotLoaded);
        return true;
    }
    return false;
}

bool LocalUser::needsGlobalAchievements() const {
    if (!globalAchievementsLoaded()) {
        log(kGlobalAchievementsNotLoaded);
        return true;
    }
    return false;
}

std::optional<native::SteamAPICall_t> LocalUser::loadGlobalStats(std::optional<int> nDays) {
    // This 0 is a value inside the optional, unlike the empty result of a refused request, so a
    // caller that tests only for presence would take it for a call handle.
    if (needsStats()) {
        return 0;
    }
    std::optional<native::SteamAPICall_t> call = m_interfaces->stats.requestGlobalStats(nDays);
    if (call) {
        // The handler captures `this`, so it is tied to `m_alive`: an answer that comes after the
        // object is gone must not reach it.
        m_binding.listeners().registerCallListener(
            "GlobalStatsReceived", *call, this,
            liveHandler<native::GlobalStatsReceived_t>(m_alive,
                                                       [this](const auto& payload, bool failed) {
                                                           onGlobalStatsReceived(payload, failed);
                                                       }));
    }
    return call;
}

void LocalUser::onGlobalStatsReceived(const native::GlobalStatsReceived_t& payload, bool failed) {
    // An answer for another application must not mark this one's statistics as loaded.
    if (payload.m_nGameID != appID()) {
        return;
    }
    if (failed) {
        log("failed to receive global stats:", getError(payload.m_eResult));
    } else if (payload.m_eResult == native::k_EResultOK) {
        // Only a successful answer touches the bit. A later failed request therefore leaves
        // earlier data readable.
        Flags |= kGlobalStatsLoaded;
    } else {
        log("RequestGlobalStats error:", getError(payload.m_eResult));
    }
}

std::optional<std::int64_t> LocalUser::getGlobalStatInt(std::string_view name) {
    if (needsGlobalStats()) {
        return std::nullopt;
    }
    return m_interfaces->stats.getGlobalStatInt(name);
}

std::optional<double> LocalUser::getGlobalStatFloat(std::string_view name) {
    if (needsGlobalStats()) {
        return std::nullopt;
    }
    return m_interfaces->stats.getGlobalStatFloat(name);
}

std::optional<std::vector<std::int64_t>> LocalUser::getGlobalStatIntHistory(std::string_view name) {
    if (needsGlobalStats()) {
        return std::nullopt;
    }
    return m_interfaces->stats.getGlobalStatIntHistory(name);
}

std::optional<std::vector<double>> LocalUser::getGlobalStatFloatHistory(std::string_view name) {
    if (needsGlobalStats()) {
        return std::nullopt;
    }
    return m_interfaces->stats.getGlobalStatFloatHistory(name);
}

native::SteamAPICall_t LocalUser::loadGlobalAchievementPercentages() {
    if (needsStats()) {
        return 0;
    }
    native::SteamAPICall_t call = m_interfaces->stats.requestGlobalAchievementPercentages();
    // A zero handle stands for no call, so it must not reach the listener registry.
    if (call == 0) {
        log("failed to load Global Achievement Percentages");
        return 0;
    }
    m_binding.listeners().registerCallListener(
        "GlobalAchievementPercentagesReady", call, this,
        liveHandler<native::GlobalAchievementPercentagesReady_t>(
            m_alive, [this](const auto& payload, bool failed) {
                onGlobalAchievementsLoaded(payload, failed);
            }));
    return call;
}

void LocalUser::onGlobalAchievementsLoaded(
    const native::GlobalAchievementPercentagesReady_t& payload, bool failed) {
    if (payload.m_nGameID != appID()) {
        return;
    }
    if (failed) {
        log("failed to fetch global achievement percentages:", getError(payload.m_eResult));
    } else if (payload.m_eResult == native::k_EResultOK) {
        Flags |= kGlobalAchievementsLoaded;
    } else {
        log("RequestGlobalAchievements error:", getError(payload.m_eResult));
    }
}

float LocalUser::getAchievementAchievedPercent(std::string_view name) {
    if (needsGlobalAchievements()) {
        return -1;
    }
    return m_interfaces->stats.getAchievementAchievedPercent(name);
}

// Walks the client's ranking and keeps its order. With a rate of 12.5, a cached achievement gets
// 12.5 written to its entry and is listed as a copy with its unlocked state and icon, while one
// not in the cache is listed with its name, 12.5 and no unlocked state.
std::optional<std::vector<Achievement>> LocalUser::getMostAchieved() {
    if (needsGlobalAchievements()) {
        return std::nullopt;
    }
    std::vector<Achievement> list;
    for (const auto& [name, percent] : m_interfaces->stats.iterMostAchieved()) {
        // The cache is tested directly rather than through `cache()`, which would create it.
        if (Achievements) {
            if (auto cached = Achievements->find(name); cached != Achievements->end()) {
                cached->second.rate = percent;
                list.push_back(cached->second);
                continue;
            }
        }
        list.push_back({name, std::nullopt, false, std::nullopt, percent});
    }
    return list;
}

native::SteamAPICall_t LocalUser::numberOfPlayers(std::function<void(std::int32_t)> callback) {
    // Checked before the request, since calling an empty `std::function` would throw only later,
    // inside the handler.
    if (!callback) {
        throw GameError("invalid argument #1, callback must be a function");
    }
    native::SteamAPICall_t call = m_interfaces->stats.getNumberOfCurrentPlayers();
    if (call != 0) {
        m_binding.listeners().registerCallListener(
            "NumberOfCurrentPlayers", call, this,
            liveHandler<native::NumberOfCurrentPlayers_t>(
                m_alive, [callback = std::move(callback)](const auto& payload, bool failed) {
                    // The condition covers both tests, as `||` binds tighter than `?:`. A failed
                    // call or a zero `m_bSuccess` gives -1, so a count of 0 still means that
                    // nobody is playing.
                    callback(failed || payload.m_bSuccess == 0 ? -1 : payload.m_cPlayers);
                }));
    }
    return call;
}

} // namespace marbellow::vaporbind
