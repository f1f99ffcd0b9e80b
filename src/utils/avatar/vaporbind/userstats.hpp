#pragma once

// The user statistics interface: guarded calls into the client's statistics and achievements.
// Names are checked before any call (given, at most 128 bytes); a refusal of the client prints
// one line and gives a neutral answer. The local user's own values mean something only once its
// statistics request has been answered (the user objects check that).

#include "utils/avatar/vaporbind/native_api.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marbellow::vaporbind {

class Vaporbind;
namespace native {
struct Api;
}
using Api = native::Api;

constexpr int MAX_DAYS_HISTORY = 60;
constexpr std::size_t k_cchLeaderboardNameMax = 128;
constexpr int k_cLeaderboardDetailsMax = 64;

struct AchievementTime {
    bool achieved;
    std::uint32_t unlockTime; // seconds since the Unix epoch
};

class UserStats {
  public:
    static UserStats init(Vaporbind& binding);

    bool requestStats();
    std::optional<std::int32_t> getStatInt(std::string_view name);
    std::optional<float> getStatFloat(std::string_view name);
    bool setStatInt(std::string_view name, std::int32_t value);
    bool setStatFloat(std::string_view name, float value);
    bool updateAvgRateStat(std::string_view name, float count, double length);
    bool storeStats();
    bool resetStats();
    bool resetAll();

    std::optional<bool> getAchievement(std::string_view name);
    // Raises when the client refuses.
    AchievementTime getAchievementAndTime(std::string_view name);
    bool unlockAchievement(std::string_view name);
    bool lockAchievement(std::string_view name);
    // `attr` is "name", "desc" or "hidden".
    std::string getAchievementAttribute(std::string_view name, std::string_view attr);
    int getAchievementIcon(std::string_view name);
    bool setAchievementProgress(std::string_view name, std::uint32_t currentStep,
                                std::uint32_t maxSteps);
    // The achievement count, read once, and (index from 1, name) for each.
    std::uint32_t size() const;
    std::vector<std::pair<std::uint32_t, std::string>> iter_achievements() const;

    std::optional<native::SteamAPICall_t> requestUserStats(native::CSteamID steamID);
    std::optional<std::int32_t> getUserStatInt(native::CSteamID steamID, std::string_view name);
    std::optional<float> getUserStatFloat(native::CSteamID steamID, std::string_view name);
    std::optional<bool> getUserAchievement(native::CSteamID steamID, std::string_view name);
    std::optional<AchievementTime> getUserAchievementAndTime(native::CSteamID steamID,
                                                             std::string_view name);

    std::optional<native::SteamAPICall_t> requestGlobalStats(std::optional<int> nHistoryDays);
    std::optional<std::int64_t> getGlobalStatInt(std::string_view name);
    std::optional<double> getGlobalStatFloat(std::string_view name);
    // The most recent day first; at most 60 values.
    std::vector<std::int64_t> getGlobalStatIntHistory(std::string_view name);
    std::vector<double> getGlobalStatFloatHistory(std::string_view name);
    native::SteamAPICall_t requestGlobalAchievementPercentages();
    std::vector<std::pair<std::string, float>> iterMostAchieved();
    float getAchievementAchievedPercent(std::string_view name);
    native::SteamAPICall_t getNumberOfCurrentPlayers();
    native::SteamAPICall_t findLeaderboard(std::string_view name);

    // The interface pointer, for the objects that call the client through it.
    native::ISteamUserStats* self() const { return m_self; }

  private:
    UserStats(const Api& api, native::ISteamUserStats* self) : m_api(&api), m_self(self) {}
    const Api* m_api;
    native::ISteamUserStats* m_self;
};

// Raises `empty` for an empty name and `tooLong` for one longer than `limit` bytes.
void checkName(std::string_view name, const char* empty, const char* tooLong,
               std::size_t limit = 128);

} // namespace marbellow::vaporbind
