#pragma once

// The binding's user objects: `SteamUser` for any account, `LocalUser` for the signed-in one.
// A user object registers its handlers under itself when it is made and removes them in
// `release` (also run when it is destroyed). Its statistics count as loaded once the client
// answered a request for them, until the client unloads them.

#include "utils/avatar/vaporbind/dispatch.hpp"
#include "utils/avatar/vaporbind/friends.hpp"
#include "utils/avatar/vaporbind/leaderboard.hpp"
#include "utils/avatar/vaporbind/remotestorage.hpp"
#include "utils/avatar/vaporbind/usercontent.hpp"
#include "utils/avatar/vaporbind/userstats.hpp"
#include "utils/avatar/vaporbind/utils.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marbellow::vaporbind {

class Vaporbind;

// The interfaces that every user object works through, acquired by the local user's `init`.
struct Interfaces {
    native::ISteamUser* user;
    Friends friends;
    UserStats stats;
    SteamUtils utils;
    RemoteStorage storage;
    UserContent content;
};

// An achievement's icon as the client gave it; no pixels when the achievement has none.
struct AchievementIcon {
    std::optional<RGBAImage> pixels;
};

struct Achievement {
    std::string name;
    std::optional<bool> unlocked; // as last read or set
    bool dirty;                   // a local change the client has not confirmed stored
    std::optional<AchievementIcon> icon = std::nullopt; // nothing until fetched
    std::optional<float> rate = std::nullopt;           // percentage of players that hold it
};

struct LargeAvatar {
    bool downloading;               // the client sends AvatarImageLoaded later
    std::optional<RGBAImage> image; // nothing when no avatar is set
};

class SteamUser {
  public:
    // `Flags` bits.
    static constexpr int kStatsLoaded = 0x01;
    static constexpr int kHasStats = 0x02;
    static constexpr int kStatsStored = 0x04;
    static constexpr int kGlobalStatsLoaded = 0x08;
    static constexpr int kGlobalAchievementsLoaded = 0x10;

    SteamUser(Vaporbind& binding, std::shared_ptr<Interfaces> interfaces, native::CSteamID id);
    virtual ~SteamUser();
    SteamUser(const SteamUser&) = delete;
    SteamUser& operator=(const SteamUser&) = delete;

    // Removes the object's registrations; zeroes `Id` and `Flags`.
    void release();

    native::CSteamID getSteamID() const { return Id; }
    // Lower-case hexadecimal without prefix or leading zeros.
    std::string getHexSteamID() const;
    native::AppId_t appID() const;
    std::string getName() const;
    int getSteamLevel() const;
    bool isFriend() const;

    // The call handle, or nothing when the client refused.
    std::optional<native::SteamAPICall_t> loadStats();
    bool statsLoaded() const { return (Flags & kStatsLoaded) != 0; }
    // Waits at most 51 pump passes, 20 ms apart.
    bool loadStatsSync();
    std::optional<std::int32_t> getStatInt(std::string_view name);
    std::optional<float> getStatFloat(std::string_view name);
    std::optional<bool> getAchievement(std::string_view name);

    void onStatsReceived(const native::UserStatsReceived_t& payload, bool failed);
    void onStatsUnloaded(const native::UserStatsUnloaded_t& payload);

    std::optional<RGBAImage> getAvatarSmall() const;
    std::optional<RGBAImage> getAvatarMedium() const;
    LargeAvatar getAvatarLarge() const;
    // A query of this account's items, for the running application.
    std::unique_ptr<UGCQueryRequestUser> newContentQuery(const std::string& ugcType,
                                                         const std::string& listType,
                                                         const std::string& sortOrder,
                                                         std::uint32_t page = 1);

    bool operator==(const SteamUser& other) const { return Id == other.Id; }

    native::CSteamID Id;
    int Flags = 0;

  protected:
    // A handler that runs only while this object lives.
    template <typename Payload, typename Method>
    Handler handler(Method method);
    // Pumps until `done` holds, at most 51 passes with a 20 ms sleep after each.
    bool waitFor(const std::function<bool()>& done);
    void releaseOwn();

    Vaporbind& m_binding;
    std::shared_ptr<Interfaces> m_interfaces;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
    bool m_released = false;
};

class LocalUser : public SteamUser {
  public:
    // Acquires every interface and makes the signed-in user; raises when one is missing.
    static std::unique_ptr<LocalUser> init(Vaporbind& binding);
    ~LocalUser() override;

    void release();

    bool isAuthenticated() const;
    std::string getName() const;
    std::string getNickname() const;
    std::string getDataFolder() const;
    int getSteamLevel() const;
    int getGameBadgeLevel(int series, bool foil) const;
    std::string getCountry() const;
    std::string getLanguage() const;
    // Asked of the client once, until `release`.
    const std::vector<std::unique_ptr<SteamUser>>& getFriends();
    std::unique_ptr<SteamUser> getUserById(native::CSteamID id);

    bool loadStats();
    bool loadStatsSync();
    bool statsStored() const { return (Flags & kStatsStored) != 0; }
    std::optional<std::int32_t> getStatInt(std::string_view name);
    std::optional<float> getStatFloat(std::string_view name);
    bool setStatInt(std::string_view name, std::int32_t value);
    bool setStatFloat(std::string_view name, float value);
    bool storeStats();
    bool storeStatsSync();
    // Nothing before the statistics arrived.
    const std::map<std::string, Achievement>* getAchievements();
    bool getAchievement(std::string_view name);
    bool unlockAchievement(std::string_view name);
    bool clearAchievement(std::string_view name);
    bool setAchievementProgress(std::string_view name, std::uint32_t step, std::uint32_t total);
    bool resetStatsAndAchievements();

    void onStatsStored(const native::UserStatsStored_t& payload);
    void onAchievementStored(const native::UserAchievementStored_t& payload);

    // Looks a leaderboard up by name; its answer stores the board in `Leaderboards`. The call
    // handle, or 0 (with a line) when the client refused.
    native::SteamAPICall_t loadLeaderboard(std::string_view name);
    void onLeaderboardLoaded(const void* payload, bool failed);

    // Global data, requested once the user's own statistics have arrived: 0 (with a line)
    // before that, nothing when the client refused the request.
    bool globalStatsLoaded() const { return (Flags & kGlobalStatsLoaded) != 0; }
    bool globalAchievementsLoaded() const { return (Flags & kGlobalAchievementsLoaded) != 0; }
    std::optional<native::SteamAPICall_t> loadGlobalStats(std::optional<int> nDays);
    std::optional<std::int64_t> getGlobalStatInt(std::string_view name);
    std::optional<double> getGlobalStatFloat(std::string_view name);
    // The most recent day first.
    std::optional<std::vector<std::int64_t>> getGlobalStatIntHistory(std::string_view name);
    std::optional<std::vector<double>> getGlobalStatFloatHistory(std::string_view name);
    native::SteamAPICall_t loadGlobalAchievementPercentages();
    // -1 when not available.
    float getAchievementAchievedPercent(std::string_view name);
    // In the client's order, most held first; cached entries get their `rate` set and are
    // listed as they now stand, others as a name and a rate (the cache is not extended).
    std::optional<std::vector<Achievement>> getMostAchieved();
    // Nothing while the icon is on its way (its event fills the cache) or before the statistics
    // arrived; a dirty entry's icon is fetched again, as a locked and an unlocked one differ.
    std::optional<AchievementIcon> getAchievementIcon(std::string_view name);
    // `callback` gets the count, or -1 when the answer failed; a refused request never calls.
    native::SteamAPICall_t numberOfPlayers(std::function<void(std::int32_t)> callback);
    std::unique_ptr<UGCQueryRequestAll> newContentQueryApp(const std::string& ugcType,
                                                           const std::string& queryType,
                                                           std::uint32_t page = 1);
    // Shares a file of the cloud storage; its answer stores the handle in `RemoteFiles`.
    native::SteamAPICall_t fileShare(std::string_view path);

    void onGlobalStatsReceived(const native::GlobalStatsReceived_t& payload, bool failed);
    void onGlobalAchievementsLoaded(const native::GlobalAchievementPercentagesReady_t& payload,
                                    bool failed);
    void onUserAchievementIconFetched(const native::UserAchievementIconFetched_t& payload);
    void onFileShare(const native::RemoteStorageFileShareResult_t& payload, bool failed);

    // The achievement cache, made by the first operation that needs it.
    std::optional<std::map<std::string, Achievement>> Achievements;
    // The boards found, under the names the client gives them; made by the first one found.
    std::optional<std::map<std::string, std::shared_ptr<Leaderboard>>> Leaderboards;
    // The files shared, by name; made by the first share.
    std::optional<std::map<std::string, native::UGCHandle_t>> RemoteFiles;

  private:
    LocalUser(Vaporbind& binding, std::shared_ptr<Interfaces> interfaces, native::CSteamID id);
    std::map<std::string, Achievement>& cache();
    bool needsStats() const;
    bool needsGlobalStats() const;
    bool needsGlobalAchievements() const;
    // The pixels of an icon image, or nothing when the client cannot read them.
    std::optional<AchievementIcon> iconOf(int image) const;

    std::optional<std::vector<std::unique_ptr<SteamUser>>> m_friends;
};

} // namespace marbellow::vaporbind
