/*
 * Wraps the games library's achievement calls and checks ids and time-outs before they reach the
 * library. fetch only starts a request, while fetchSync waits and gives back an owner whose handle
 * the destructor releases.
 */
#include "utils/avatar/gplay/achievement.hpp"

#include "utils/pure/error.hpp"

#include <string>

namespace marbellow::gplay {

namespace {
std::string checkedId(std::string_view id) {
    if (id.empty()) {
        throw GameError("invalid argument #1, achievement id not set");
    }
    // A string_view need not end in a null character, so the C calls get a copy.
    return std::string(id);
}
} // namespace

void Achievement::fetch(const Api& api, std::string_view id) {
    api.gplay_achievement_fetch(checkedId(id).c_str());
}

std::unique_ptr<Achievement> Achievement::fetchSync(const Api& api, std::string_view id,
                                                    std::int32_t timeoutMs) {
    const std::string name = checkedId(id);
    if (timeoutMs <= 0) {
        throw GameError("invalid argument #2, timeout must be > 0");
    }
    native::gAchievement* handle = api.gplay_achievement_fetch_sync(name.c_str(), timeoutMs);
    if (!handle) {
        // No handle means no object, so the destructor has nothing to release after a failed
        // fetch.
        return nullptr;
    }
    return std::make_unique<Achievement>(api, handle);
}

Achievement::~Achievement() {
    m_api.gplay_achievement_release(m_handle);
}

void Achievement::increment() {
    m_api.gplay_achievement_increment(m_handle);
}

void Achievement::increment(std::uint32_t steps) {
    m_api.gplay_achievement_increment_with_steps(m_handle, steps);
}

void Achievement::unlock() {
    m_api.gplay_achievement_unlock(m_handle);
}

} // namespace marbellow::gplay
