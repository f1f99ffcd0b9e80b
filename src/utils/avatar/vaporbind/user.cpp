/*
 * Gives access to Steam users: names, avatars and stats for any user, plus achievements, storing
 * and friends for the signed-in one. `LocalUser::init` collects the native interfaces in one
 * shared block, and users made by `getUserById` share it. Stats arrive asynchronously: a request
 * is sent, a listener sets bits in `Flags`, and the stat getters refuse to answer until the loaded
 * bit is set. The Sync variants run the callbacks themselves while they wait. Listeners are
 * registered under the object's address, and releasing the object removes them.
 */
#include "utils/avatar/vaporbind/user.hpp"

#include "utils/avatar/vaporbind/results.hpp"
#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <cstdio>
#include <cstring>

namespace marbellow::vaporbind {

namespace {

constexpr const char* kNotLoaded =
    "user stats not loaded, loadStats() not called or never completed";
// Bounds a blocking wait: 51 passes with 20 ms of sleep after each unsuccessful one come to about
// 1.02 seconds, plus the time spent in callbacks.
constexpr int kWaitPasses = 51;
constexpr int kWaitSleepMs = 20;

} // namespace

// Wraps a method as a listener for an untyped payload. The weak token guards `this`, because a
// call listener can outlast the user. Methods that accept a SteamUser, the payload and the failure
// flag take the first branch; the rest are invoked on a LocalUser without the flag. That cast is
// valid because such methods are registered in the LocalUser constructor, so `Payload` and the
// object type must match the event.
template <typename Payload, typename Method>
Handler SteamUser::handler(Method method) {
    std::weak_ptr<char> alive = m_alive;
    return [this, alive, method](const void* payload, bool failed) {
        if (alive.expired()) {
            return;
        }
        const auto& record = *static_cast<const Payload*>(payload);
        if constexpr (std::is_invocable_v<Method, SteamUser*, const Payload&, bool>) {
            std::invoke(method, this, record, failed);
        } else {
            std::invoke(method, static_cast<LocalUser*>(this), record);
        }
    };
}

SteamUser::SteamUser(Vaporbind& binding, std::shared_ptr<Interfaces> interfaces,
                     native::CSteamID id)
    : Id(id), m_binding(binding), m_interfaces(std::move(interfaces)) {
    // `onStatsUnloaded` takes no failure flag, so the lambda accepts and drops it. Passed
    // directly, the method would land in the LocalUser branch of `handler`, which is wrong for a
    // plain user.
    m_binding.listeners().registerListener(
        "UserStatsUnloaded", this,
        handler<native::UserStatsUnloaded_t>([](SteamUser* user,
                                                const native::UserStatsUnloaded_t& payload,
                                                bool) { user->onStatsUnloaded(payload); }));
}

SteamUser::~SteamUser() {
    releaseOwn();
}

void SteamUser::release() {
    releaseOwn();
}

// Runs once, however often release and the destructor reach it. Zeroing `Id` also means that a
// late stats answer for the old id no longer matches this object.
void SteamUser::releaseOwn() {
    if (m_released) {
        return;
    }
    m_released = true;
    m_binding.listeners().unregisterListener("UserStatsUnloaded", this);
    Id = 0;
    Flags = 0;
}

std::string SteamUser::getHexSteamID() const {
    // A 64-bit id needs at most 16 hexadecimal digits plus the terminator. There is no padding:
    // 255 gives "ff".
    char text[17];
    std::snprintf(text, sizeof(text), "%llx", static_cast<unsigned long long>(Id));
    return text;
}

native::AppId_t SteamUser::appID() const {
    return m_interfaces->utils.appID();
}

std::string SteamUser::getName() const {
    return m_interfaces->friends.getFriendName(Id);
}

int SteamUser::getSteamLevel() const {
    return m_interfaces->friends.getFriendSteamLevel(Id);
}

bool SteamUser::isFriend() const {
    return m_interfaces->friends.isFriend(Id);
}

std::optional<native::SteamAPICall_t> SteamUser::loadStats() {
    std::optional<native::SteamAPICall_t> call = m_interfaces->stats.requestUserStats(Id);
    // The answer is tied to this one call, so the listener is registered per request; without a
    // call handle there is nothing to wait for.
    if (call) {
        m_binding.listeners().registerCallListener(
            "UserStatsReceived", *call, this,
            handler<native::UserStatsReceived_t>(&SteamUser::onStatsReceived));
    }
    return call;
}

// Polls `done` after each run of the callbacks, since the flags it tests change inside them. Other
// listeners may run during this call too, so callers must expect more state to change than their
// own. Returns false when the passes run out.
bool SteamUser::waitFor(const std::function<bool()>& done) {
    for (int pass = 0; pass < kWaitPasses; ++pass) {
        m_binding.SteamAPI_RunCallbacks();
        if (done()) {
            return true;
        }
        m_binding.SteamAPI_Sleep(kWaitSleepMs);
    }
    return false;
}

bool SteamUser::loadStatsSync() {
    if (!loadStats()) {
        return false;
    }
    return waitFor([this] { return statsLoaded(); });
}

std::optional<std::int32_t> SteamUser::getStatInt(std::string_view name) {
    if (!statsLoaded()) {
        log(kNotLoaded);
        return std::nullopt;
    }
    // Loaded without kHasStats means that Steam answered but had no stats for the user, so the
    // value is 0 and the client is not asked.
    if (!(Flags & kHasStats)) {
        return 0;
    }
    return m_interfaces->stats.getUserStatInt(Id, name);
}

std::optional<float> SteamUser::getStatFloat(std::string_view name) {
    if (!statsLoaded()) {
        log(kNotLoaded);
        return std::nullopt;
    }
    if (!(Flags & kHasStats)) {
        return 0.0f;
    }
    return m_interfaces->stats.getUserStatFloat(Id, name);
}

std::optional<bool> SteamUser::getAchievement(std::string_view name) {
    if (!statsLoaded()) {
        log(kNotLoaded);
        return std::nullopt;
    }
    return m_interfaces->stats.getUserAchievement(Id, name);
}

// Serves both the per-call listener of `loadStats` and the general listener of the local user. The
// latter is not bound to one request, so answers for another game or user are dropped first.
// k_EResultOK sets both bits; k_EResultFail sets just the loaded bit, which ends a wait and makes
// the stat getters return zero.
void SteamUser::onStatsReceived(const native::UserStatsReceived_t& payload, bool failed) {
    if (payload.m_nGameID != appID() || payload.m_steamIDUser != Id) {
        return;
    }
    if (failed) {
        log("failed to receive user stats:", getError(payload.m_eResult));
        return;
    }
    if (payload.m_eResult == native::k_EResultOK) {
        Flags |= kStatsLoaded | kHasStats;
    } else if (payload.m_eResult == native::k_EResultFail) {
        Flags |= kStatsLoaded;
    } else {
        log("request stats error:", getError(payload.m_eResult));
    }
}

void SteamUser::onStatsUnloaded(const native::UserStatsUnloaded_t& payload) {
    if (payload.m_steamIDUser == Id) {
        Flags &= ~kStatsLoaded;
    }
}

std::optional<RGBAImage> SteamUser::getAvatarSmall() const {
    int image = m_interfaces->friends.getUserAvatarSmall(Id);
    return image == 0 ? std::nullopt : m_interfaces->utils.getImageRGBA(image);
}

std::optional<RGBAImage> SteamUser::getAvatarMedium() const {
    int image = m_interfaces->friends.getUserAvatarMedium(Id);
    return image == 0 ? std::nullopt : m_interfaces->utils.getImageRGBA(image);
}

LargeAvatar SteamUser::getAvatarLarge() const {
    int image = m_interfaces->friends.getUserAvatarLarge(Id);
    // Steam answers -1 while the large image is still being fetched, which the first member
    // reports so the caller can ask again; 0 means there is no avatar.
    if (image == -1) {
        return {true, std::nullopt};
    }
    return {false, image == 0 ? std::nullopt : m_interfaces->utils.getImageRGBA(image)};
}

std::unique_ptr<UGCQueryRequestUser> SteamUser::newContentQuery(const std::string& ugcType,
                                                                const std::string& listType,
                                                                const std::string& sortOrder,
                                                                std::uint32_t page) {
    UserQueryArgs args;
    args.appID = appID();
    args.listType = listType;
    args.ugcType = ugcType;
    args.sortOrder = sortOrder;
    // The query wants the account number, which is the low part of the full Steam id.
    args.accID = static_cast<native::AccountID_t>(Id & native::k_unSteamAccountIDMask);
    args.page = page;
    return m_interfaces->content.newQueryUser(args);
}

// Builds every interface wrapper before the user exists, so a failure that throws leaves no
// half-made user with listeners registered. The wrappers go into one shared block that later users
// hold as well.
std::unique_ptr<LocalUser> LocalUser::init(Vaporbind& binding) {
    ClientAccess access = binding.getISteamClient();
    native::ISteamUser* user = binding.api().SteamAPI_ISteamClient_GetISteamUser(
        access.client, access.user, access.pipe, "SteamUser019");
    if (!user) {
        throw GameError("Failed to get Steam user, try updating Steam client");
    }
    Friends friends = Friends::init(binding);
    UserStats stats = UserStats::init(binding);
    SteamUtils utils = SteamUtils::init(binding);
    RemoteStorage storage = RemoteStorage::init(binding);
    UserContent content = UserContent::init(binding);
    auto interfaces =
        std::make_shared<Interfaces>(Interfaces{user, friends, stats, utils, storage, content});
    native::CSteamID id = binding.api().SteamAPI_ISteamUser_GetSteamID(user);
    return std::unique_ptr<LocalUser>(new LocalUser(binding, std::move(interfaces), id));
}

LocalUser::LocalUser(Vaporbind& binding, std::shared_ptr<Interfaces> interfaces,
                     native::CSteamID id)
    : SteamUser(binding, std::move(interfaces), id) {
    Listeners& listeners = m_binding.listeners();
    // The local user's request yields no call handle, so its answer comes through this general
    // listener instead of a call listener.
    listeners.registerListener("UserStatsReceived", this,
                               handler<native::UserStatsReceived_t>(&SteamUser::onStatsReceived));
    listeners.registerListener("UserStatsStored", this,
                               handler<native::UserStatsStored_t>(&LocalUser::onStatsStored));
    listeners.registerListener(
        "UserAchievementStored", this,
        handler<native::UserAchievementStored_t>(&LocalUser::onAchievementStored));
}

LocalUser::~LocalUser() {
    release();
}

// Drops the cached data and the local listeners, then lets `releaseOwn` do the common part. That
// call must come last because it sets `m_released`, the flag tested on entry. Clearing the friends
// destroys their objects, which unregister their own listeners.
void LocalUser::release() {
    if (m_released) {
        return;
    }
    m_friends.reset();
    Achievements.reset();
    Leaderboards.reset();
    RemoteFiles.reset();
    Listeners& listeners = m_binding.listeners();
    for (const char* event : {"UserAchievementIconFetched", "UserStatsReceived", "UserStatsStored",
                              "UserAchievementStored"}) {
        listeners.unregisterListener(event, this);
    }
    releaseOwn();
}

bool LocalUser::isAuthenticated() const {
    return m_binding.api().SteamAPI_ISteamUser_BLoggedOn(m_interfaces->user);
}

std::string LocalUser::getName() const {
    return m_interfaces->friends.getPersonaName();
}

std::string LocalUser::getNickname() const {
    return m_interfaces->friends.getFriendNickname(Id);
}

// Retries with a growing buffer, as the native call reports just success or failure: 256, 320 and
// so on up to 2048 bytes, 29 attempts in all. The buffer is zeroed each time and the length search
// is bounded by its size. Throws when even the largest is refused.
std::string LocalUser::getDataFolder() const {
    std::vector<char> buffer;
    for (int size = 256; size <= 2048; size += 64) {
        buffer.assign(static_cast<std::size_t>(size), '\0');
        if (m_binding.api().SteamAPI_ISteamUser_GetUserDataFolder(m_interfaces->user, buffer.data(),
                                                                  size)) {
            return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
        }
    }
    throw GameError("getDataFolder() failed: size limit exceeded");
}

int LocalUser::getSteamLevel() const {
    return m_binding.api().SteamAPI_ISteamUser_GetPlayerSteamLevel(m_interfaces->user);
}

int LocalUser::getGameBadgeLevel(int series, bool foil) const {
    return m_binding.api().SteamAPI_ISteamUser_GetGameBadgeLevel(m_interfaces->user, series, foil);
}

std::string LocalUser::getCountry() const {
    return m_interfaces->utils.getCountry();
}

std::string LocalUser::getLanguage() const {
    return m_interfaces->utils.getLanguage();
}

// The list is built on first use and kept, so later changes among the friends do not show. The
// reference and the users in it are valid until `release`.
const std::vector<std::unique_ptr<SteamUser>>& LocalUser::getFriends() {
    if (!m_friends) {
        m_friends.emplace();
        for (const auto& [index, id] : m_interfaces->friends.iter_friends()) {
            m_friends->push_back(getUserById(id));
        }
    }
    return *m_friends;
}

std::unique_ptr<SteamUser> LocalUser::getUserById(native::CSteamID id) {
    // 0 is also the id that a released user carries, so passing one on is rejected here.
    if (id == 0) {
        throw GameError("invalid argument #1, steamID cannot be nil");
    }
    return std::make_unique<SteamUser>(m_binding, m_interfaces, id);
}

// Returns whether the request was sent; the stats are usable once `onStatsReceived` has set the
// loaded bit.
bool LocalUser::loadStats() {
    return m_interfaces->stats.requestStats();
}

bool LocalUser::loadStatsSync() {
    if (!loadStats()) {
        return false;
    }
    return waitFor([this] { return statsLoaded(); });
}

// True means that the caller must stop; the reason has already been logged.
bool LocalUser::needsStats() const {
    if (!statsLoaded()) {
        log(kNotLoaded);
        return true;
    }
    return false;
}

std::optional<std::int32_t> LocalUser::getStatInt(std::string_view name) {
    if (needsStats()) {
        return std::nullopt;
    }
    if (!(Flags & kHasStats)) {
        return 0;
    }
    return m_interfaces->stats.getStatInt(name);
}

std::optional<float> LocalUser::getStatFloat(std::string_view name) {
    if (needsStats()) {
        return std::nullopt;
    }
    if (!(Flags & kHasStats)) {
        return 0.0f;
    }
    return m_interfaces->stats.getStatFloat(name);
}

bool LocalUser::setStatInt(std::string_view name, std::int32_t value) {
    if (needsStats() || !m_interfaces->stats.setStatInt(name, value)) {
        return false;
    }
    // The change is not stored yet. With the bit cleared, `storeStatsSync` waits until
    // `onStatsStored` sets it again.
    Flags &= ~kStatsStored;
    return true;
}

bool LocalUser::setStatFloat(std::string_view name, float value) {
    if (needsStats() || !m_interfaces->stats.setStatFloat(name, value)) {
        return false;
    }
    Flags &= ~kStatsStored;
    return true;
}

bool LocalUser::storeStats() {
    return !needsStats() && m_interfaces->stats.storeStats();
}

bool LocalUser::storeStatsSync() {
    if (!m_interfaces->stats.storeStats()) {
        return false;
    }
    return waitFor([this] { return statsStored(); });
}

std::map<std::string, Achievement>& LocalUser::cache() {
    if (!Achievements) {
        Achievements.emplace();
    }
    return *Achievements;
}

const std::map<std::string, Achievement>* LocalUser::getAchievements() {
    if (needsStats()) {
        return nullptr;
    }
    if (!Achievements) {
        std::map<std::string, Achievement>& made = cache();
        for (const auto& [index, name] : m_interfaces->stats.iter_achievements()) {
            made[name] = {name, m_interfaces->stats.getAchievement(name), false};
        }
    }
    return &*Achievements;
}

// Answers from the cache when the name is there, otherwise asks the client and caches the reply. A
// cached entry may hold no status, which counts as locked, whereas a missing status from the
// client throws.
bool LocalUser::getAchievement(std::string_view name) {
    if (name.empty()) {
        throw GameError("invalid argument #1, achievement name not set");
    }
    if (needsStats()) {
        return false;
    }
    if (Achievements) {
        auto found = Achievements->find(std::string(name));
        if (found != Achievements->end()) {
            return found->second.unlocked.value_or(false);
        }
    }
    std::optional<bool> unlocked = m_interfaces->stats.getAchievement(name);
    if (!unlocked) {
        throw GameError("failed to get achievement status, is the name valid?");
    }
    cache()[std::string(name)] = {std::string(name), unlocked, false};
    return *unlocked;
}

bool LocalUser::unlockAchievement(std::string_view name) {
    if (needsStats()) {
        return false;
    }
    if (!m_interfaces->stats.unlockAchievement(name)) {
        log("failed to unlock achievement [" + std::string(name) + "]");
        return false;
    }
    // The last value marks the entry dirty: it is changed locally and awaits the
    // UserAchievementStored event that clears the mark.
    cache()[std::string(name)] = {std::string(name), true, true};
    return true;
}

bool LocalUser::clearAchievement(std::string_view name) {
    if (needsStats()) {
        return false;
    }
    if (!m_interfaces->stats.lockAchievement(name)) {
        log("failed to clear achievement [" + std::string(name) + "]");
        return false;
    }
    // Cached as locked and dirty, so `getAchievement` reports the new state before Steam confirms
    // it.
    cache()[std::string(name)] = {std::string(name), false, true};
    return true;
}

bool LocalUser::setAchievementProgress(std::string_view name, std::uint32_t step,
                                       std::uint32_t total) {
    if (needsStats()) {
        return false;
    }
    cache();
    return m_interfaces->stats.setAchievementProgress(name, step, total);
}

bool LocalUser::resetStatsAndAchievements() {
    return m_interfaces->stats.resetAll();
}

void LocalUser::onStatsStored(const native::UserStatsStored_t& payload) {
    if (payload.m_nGameID != appID()) {
        return;
    }
    if (payload.m_eResult == native::k_EResultOK) {
        Flags |= kStatsStored;
        return;
    }
    // Steam reverts stats that break a constraint, so they are requested again to match; the
    // failure is logged as well.
    if (payload.m_eResult == native::k_EResultInvalidParam) {
        loadStats();
    }
    log("Store stats failed:", getError(payload.m_eResult));
}

void LocalUser::onAchievementStored(const native::UserAchievementStored_t& payload) {
    if (payload.m_nGameID != appID()) {
        return;
    }
    // The name sits in a fixed-size array, so the search for its end is limited to that size.
    std::string name(payload.m_rgchAchievementName,
                     strnlen(payload.m_rgchAchievementName, sizeof(payload.m_rgchAchievementName)));
    std::map<std::string, Achievement>& entries = cache();
    auto found = entries.find(name);
    if (found == entries.end()) {
        // Steam sends 0 of 0 when the achievement is fully unlocked and real numbers for a
        // progress report: 3 of 10 is cached as still locked.
        bool unlocked = payload.m_nCurProgress == 0 && payload.m_nMaxProgress == 0;
        entries[name] = {name, unlocked, false};
    } else {
        // An entry already cached keeps its status; the event just confirms that the change was
        // stored.
        found->second.dirty = false;
    }
}

} // namespace marbellow::vaporbind
