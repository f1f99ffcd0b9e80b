/*
 * Fetches achievement icons and keeps them in the achievement cache. A request either finishes at
 * once or leaves a listener whose event fills the cache entry later, so a caller that got nothing
 * asks again to pick the icon up. Both paths turn an image handle into pixels through `iconOf`.
 */
#include "utils/avatar/vaporbind/live_handler.hpp"
#include "utils/avatar/vaporbind/user.hpp"
#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/error.hpp"

#include <cstring>

namespace marbellow::vaporbind {

std::optional<AchievementIcon> LocalUser::getAchievementIcon(std::string_view name) {
    if (name.empty()) {
        throw GameError("invalid argument #1, achievement name not set");
    }
    if (needsStats()) {
        return std::nullopt;
    }
    auto [at, added] = cache().try_emplace(std::string(name));
    Achievement& entry = at->second;
    // A new entry starts out default-made, so its name and unlocked state are filled in before
    // anything can read them.
    if (added) {
        entry = {std::string(name), m_interfaces->stats.getAchievement(name), false};
    } else if (entry.icon && !entry.dirty) {
        return entry.icon;
    }
    int image = m_interfaces->stats.getAchievementIcon(name);
    // -1 is cached as an icon without pixels, so later calls return it at once unless the entry is
    // dirty. 0 means the image is still on its way.
    if (image == -1) {
        entry.icon = AchievementIcon{std::nullopt};
    } else if (image == 0) {
        m_binding.listeners().registerListener("UserAchievementIconFetched", this,
                                               liveHandler<native::UserAchievementIconFetched_t>(
                                                   m_alive, [this](const auto& payload, bool) {
                                                       onUserAchievementIconFetched(payload);
                                                   }));
        return std::nullopt;
    } else {
        entry.icon = iconOf(image);
    }
    return entry.icon;
}

void LocalUser::onUserAchievementIconFetched(const native::UserAchievementIconFetched_t& payload) {
    // An event without an image leaves the entry as it was.
    if (payload.m_nGameID != appID() || payload.m_nIconHandle == 0 || !Achievements) {
        return;
    }
    // An icon for an achievement the cache does not hold has nowhere to go.
    const char* name = payload.m_rgchAchievementName;
    // The length is bounded by the array, so a name that fills it without a terminator is not read
    // past its end.
    auto entry =
        Achievements->find(std::string(name, strnlen(name, sizeof payload.m_rgchAchievementName)));
    if (entry != Achievements->end()) {
        entry->second.icon = iconOf(payload.m_nIconHandle);
    }
}

std::optional<AchievementIcon> LocalUser::iconOf(int image) const {
    std::optional<RGBAImage> pixels = m_interfaces->utils.getImageRGBA(image);
    if (!pixels) {
        return std::nullopt;
    }
    return AchievementIcon{std::move(pixels)};
}

} // namespace marbellow::vaporbind
