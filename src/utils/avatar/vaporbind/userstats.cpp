/*
 * Reads and writes Steam statistics and achievements for the local user, for other accounts and
 * for the game as a whole. The methods that take a name check it, throw GameError for a bad
 * argument, pass a zero-terminated copy to the client and translate its answer. Refusals usually
 * become a log line with false or an empty optional, but a few methods differ and say so. Data for
 * other accounts, global totals and global percentages must first be requested, and the request
 * completed, before the matching getters can answer.
 */
#include "utils/avatar/vaporbind/userstats.hpp"

#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace marbellow::vaporbind {

namespace {

constexpr const char* kStatNil = "invalid argument #1, stat name cannot be nil";
constexpr const char* kStatLong = "invalid argument #1, stat name too long";
constexpr const char* kAchievementNil = "invalid argument #1, achievement name cannot be nil";
constexpr const char* kAchievementLong = "invalid argument #1, achievement name too long";

// Uses the default length limit of checkName, as the achievement variant below does; the two
// differ only in the messages they throw.
void checkStat(std::string_view name) {
    checkName(name, kStatNil, kStatLong);
}

void checkAchievement(std::string_view name) {
    checkName(name, kAchievementNil, kAchievementLong);
}

// Zero is treated as an id that was never set. Other values are passed to the client without
// further checks.
void checkSteamID(native::CSteamID steamID) {
    if (steamID == 0) {
        throw GameError("invalid argument #1, steamID not set");
    }
}

// A checked name as the client takes it, zero-terminated, without an allocation.
class CName {
  public:
    // Copies at most k_cchStatNameMax characters, so the ending zero at index n always fits in the
    // array, which is one byte larger. Used as a temporary inside a call, the object lives until
    // that call has returned; its c_str must not be kept longer.
    explicit CName(std::string_view name) {
        std::size_t n = std::min(name.size(), k_cchStatNameMax);
        name.copy(m_bytes.data(), n);
        m_bytes[n] = '\0';
    }
    const char* c_str() const { return m_bytes.data(); }

  private:
    std::array<char, k_cchStatNameMax + 1> m_bytes;
};

// Turns the client's yes or no plus an output value into an optional, logging the refusal text
// when there is no answer. The value is dropped on refusal, so a caller can tell a real 0 from a
// failed read.
template <typename T>
std::optional<T> reported(bool answered, T value, const char* refusal) {
    if (!answered) {
        log(refusal);
        return std::nullopt;
    }
    return value;
}

// The counterpart of reported for calls without an output value: it logs on false and hands the
// client's answer back unchanged.
bool refusedUnless(bool answered, const char* refusal) {
    if (!answered) {
        log(refusal);
    }
    return answered;
}

} // namespace

// Both bounds are tested before the name is copied into a CName, which would otherwise cut a long
// name short without notice. A name of exactly limit characters is accepted; one more throws.
void checkName(std::string_view name, const char* empty, const char* tooLong, std::size_t limit) {
    if (name.empty()) {
        throw GameError(empty);
    }
    if (name.size() > limit) {
        throw GameError(tooLong);
    }
}

UserStats UserStats::init(Vaporbind& binding) {
    ClientAccess access = binding.getISteamClient();
    native::ISteamUserStats* self = binding.api().SteamAPI_ISteamClient_GetISteamUserStats(
        access.client, access.user, access.pipe, "STEAMUSERSTATS_INTERFACE_VERSION011");
    // Raising here means that an object made by init has a non-null m_self, which the methods
    // below use without testing it.
    if (!self) {
        throw GameError("Failed to get SteamUserStats interface, try updating Steam client");
    }
    return UserStats(binding.api(), self);
}

// True means only that the request was started. The values arrive later, and the local getters
// depend on them.
bool UserStats::requestStats() {
    return refusedUnless(m_api->SteamAPI_ISteamUserStats_RequestCurrentStats(m_self),
                         "failed to get local user stats");
}

std::optional<std::int32_t> UserStats::getStatInt(std::string_view name) {
    checkStat(name);
    std::int32_t value = 0;
    // The call is a statement of its own because function arguments have no fixed order of
    // evaluation: written inside the reported call, value could be copied before the client had
    // filled it.
    bool answered = m_api->SteamAPI_ISteamUserStats_GetStat(m_self, CName(name).c_str(), &value);
    return reported(answered, value, "failed to get int stat, is name valid?");
}

std::optional<float> UserStats::getStatFloat(std::string_view name) {
    checkStat(name);
    float value = 0;
    bool answered = m_api->SteamAPI_ISteamUserStats_GetStat0(m_self, CName(name).c_str(), &value);
    return reported(answered, value, "failed to get float stat, is name valid?");
}

// Changes the value held by the local client. It reaches the server through storeStats.
bool UserStats::setStatInt(std::string_view name, std::int32_t value) {
    checkStat(name);
    return refusedUnless(
        m_api->SteamAPI_ISteamUserStats_SetStat(m_self, CName(name).c_str(), value),
        "failed to set int stat");
}

bool UserStats::setStatFloat(std::string_view name, float value) {
    checkStat(name);
    // NaN is stopped before the client sees it. It compares unequal to everything, itself
    // included, so an ordinary comparison would not catch it.
    if (std::isnan(value)) {
        throw GameError("invalid argument #2, stat value NaN");
    }
    return refusedUnless(
        m_api->SteamAPI_ISteamUserStats_SetStat0(m_self, CName(name).c_str(), value),
        "failed to set float stat");
}

bool UserStats::updateAvgRateStat(std::string_view name, float count, double length) {
    checkName(name, "invalid argument #1, avg rate stat name cannot be nil", kStatLong);
    if (std::isnan(count)) {
        throw GameError("invalid argument #2, count value NaN");
    }
    if (std::isnan(length)) {
        throw GameError("invalid argument #3, length value NaN");
    }
    return refusedUnless(m_api->SteamAPI_ISteamUserStats_UpdateAvgRateStat(
                             m_self, CName(name).c_str(), count, length),
                         "failed to update avg stat");
}

bool UserStats::storeStats() {
    return refusedUnless(m_api->SteamAPI_ISteamUserStats_StoreStats(m_self),
                         "failed to synchronize stats, try again later");
}

bool UserStats::resetStats() {
    // The flag decides whether achievements are cleared too: false keeps them, and resetAll passes
    // true.
    return refusedUnless(m_api->SteamAPI_ISteamUserStats_ResetAllStats(m_self, false),
                         "failed to reset stats, try again later");
}

bool UserStats::resetAll() {
    return refusedUnless(m_api->SteamAPI_ISteamUserStats_ResetAllStats(m_self, true),
                         "failed to reset stats and achievements, try again later");
}

// An empty optional means the client did not answer, and false means the achievement is known but
// still locked. No log line is written for the refusal.
std::optional<bool> UserStats::getAchievement(std::string_view name) {
    checkAchievement(name);
    bool achieved = false;
    if (!m_api->SteamAPI_ISteamUserStats_GetAchievement(m_self, CName(name).c_str(), &achieved)) {
        return std::nullopt;
    }
    return achieved;
}

AchievementTime UserStats::getAchievementAndTime(std::string_view name) {
    checkAchievement(name);
    AchievementTime got{false, 0};
    if (!m_api->SteamAPI_ISteamUserStats_GetAchievementAndUnlockTime(
            m_self, CName(name).c_str(), &got.achieved, &got.unlockTime)) {
        // Unlike getAchievement, a refusal throws here, so the returned pair always comes from a
        // successful call.
        throw GameError("failed to get achievement, is name valid?");
    }
    return got;
}

// Returns the client's answer without logging a refusal. As with statistics, storeStats is what
// sends the change to the server.
bool UserStats::unlockAchievement(std::string_view name) {
    checkAchievement(name);
    return m_api->SteamAPI_ISteamUserStats_SetAchievement(m_self, CName(name).c_str());
}

bool UserStats::lockAchievement(std::string_view name) {
    checkAchievement(name);
    return m_api->SteamAPI_ISteamUserStats_ClearAchievement(m_self, CName(name).c_str());
}

std::string UserStats::getAchievementAttribute(std::string_view name, std::string_view attr) {
    checkAchievement(name);
    // Only these three attributes exist for the client, so any other text, including an empty one,
    // is raised before the call.
    if (attr != "name" && attr != "desc" && attr != "hidden") {
        throw GameError("invalid argument #2, unknown achievement attribute");
    }
    const char* got = m_api->SteamAPI_ISteamUserStats_GetAchievementDisplayAttribute(
        m_self, CName(name).c_str(), CName(attr).c_str());
    // Building a std::string from a null pointer is undefined, so a null answer becomes an empty
    // text.
    return got ? got : "";
}

int UserStats::getAchievementIcon(std::string_view name) {
    checkAchievement(name);
    return m_api->SteamAPI_ISteamUserStats_GetAchievementIcon(m_self, CName(name).c_str());
}

bool UserStats::setAchievementProgress(std::string_view name, std::uint32_t currentStep,
                                       std::uint32_t maxSteps) {
    checkName(name, kAchievementNil, kStatLong);
    // The order decides which message appears: 1 of 0 steps fails here, while 0 of 0 passes this
    // test and fails the next one. Equal values such as 5 of 5 are accepted.
    if (currentStep > maxSteps) {
        throw GameError("invalid argument #2, currentStep > maxSteps");
    }
    if (maxSteps < 1) {
        throw GameError("invalid argument #3 maxSteps < 1");
    }
    return refusedUnless(m_api->SteamAPI_ISteamUserStats_IndicateAchievementProgress(
                             m_self, CName(name).c_str(), currentStep, maxSteps),
                         "failed to set achievement progress, is name valid?");
}

std::uint32_t UserStats::size() const {
    return m_api->SteamAPI_ISteamUserStats_GetNumAchievements(m_self);
}

// Pairs each achievement name with a position counted from 1. With three achievements, the
// client's indexes 0, 1 and 2 come back as 1, 2 and 3.
std::vector<std::pair<std::uint32_t, std::string>> UserStats::iter_achievements() const {
    const std::uint32_t count = size();
    std::vector<std::pair<std::uint32_t, std::string>> names;
    names.reserve(count);
    for (std::uint32_t index = 1; index <= count; ++index) {
        const char* name = m_api->SteamAPI_ISteamUserStats_GetAchievementName(m_self, index - 1);
        // A missing name is kept as an empty text so that the later positions do not shift.
        names.emplace_back(index, name ? name : "");
    }
    return names;
}

std::optional<native::SteamAPICall_t> UserStats::requestUserStats(native::CSteamID steamID) {
    checkSteamID(steamID);
    native::SteamAPICall_t call = m_api->SteamAPI_ISteamUserStats_RequestUserStats(m_self, steamID);
    // A call handle of 0 means the request was not started, so it is reported as a refusal and
    // never returned as a value.
    return reported(call != 0, call, "failed to request user stats");
}

std::optional<std::int32_t> UserStats::getUserStatInt(native::CSteamID steamID,
                                                      std::string_view name) {
    checkSteamID(steamID);
    // The account id is the first argument here, so the messages count the name as the second and
    // the shared checkStat does not fit.
    checkName(name, "invalid argument #2, stat name cannot be nil",
              "invalid argument #2, stat name too long");
    std::int32_t value = 0;
    bool answered =
        m_api->SteamAPI_ISteamUserStats_GetUserStat(m_self, steamID, CName(name).c_str(), &value);
    return reported(answered, value, "failed to get int user stat, is name valid?");
}

std::optional<float> UserStats::getUserStatFloat(native::CSteamID steamID, std::string_view name) {
    checkSteamID(steamID);
    checkName(name, "invalid argument #2, stat name cannot be nil",
              "invalid argument #2, stat name too long");
    float value = 0;
    bool answered =
        m_api->SteamAPI_ISteamUserStats_GetUserStat0(m_self, steamID, CName(name).c_str(), &value);
    return reported(answered, value, "failed to get float user stat, is name valid?");
}

std::optional<bool> UserStats::getUserAchievement(native::CSteamID steamID, std::string_view name) {
    checkSteamID(steamID);
    checkName(name, "invalid argument #2, stat name cannot be nil",
              "invalid argument #2, achievement name too long");
    bool achieved = false;
    bool answered = m_api->SteamAPI_ISteamUserStats_GetUserAchievement(
        m_self, steamID, CName(name).c_str(), &achieved);
    return reported(answered, achieved, "failed to get user achievement, is the name valid?");
}

std::optional<AchievementTime> UserStats::getUserAchievementAndTime(native::CSteamID steamID,
                                                                    std::string_view name) {
    checkSteamID(steamID);
    checkName(name, "invalid argument #2, stat name cannot be nil",
              "invalid argument #2, achievement name too long");
    AchievementTime got{false, 0};
    bool answered = m_api->SteamAPI_ISteamUserStats_GetUserAchievementAndUnlockTime(
        m_self, steamID, CName(name).c_str(), &got.achieved, &got.unlockTime);
    return reported(answered, got, "failed to get user achievement, is the name valid?");
}

std::optional<native::SteamAPICall_t>
UserStats::requestGlobalStats(std::optional<int> nHistoryDays) {
    // The optional is tested first, so the comparisons never read an empty one. Both 0 and
    // MAX_DAYS_HISTORY are accepted.
    if (!nHistoryDays || *nHistoryDays < 0 || *nHistoryDays > MAX_DAYS_HISTORY) {
        throw GameError("invalid argument #1, days history no in range");
    }
    native::SteamAPICall_t call =
        m_api->SteamAPI_ISteamUserStats_RequestGlobalStats(m_self, *nHistoryDays);
    return reported(call != 0, call, "failed to request global stats");
}

std::optional<std::int64_t> UserStats::getGlobalStatInt(std::string_view name) {
    checkStat(name);
    std::int64_t value = 0;
    bool answered =
        m_api->SteamAPI_ISteamUserStats_GetGlobalStat(m_self, CName(name).c_str(), &value);
    return reported(answered, value, "failed to get int stat, is name valid?");
}

std::optional<double> UserStats::getGlobalStatFloat(std::string_view name) {
    checkStat(name);
    double value = 0;
    bool answered =
        m_api->SteamAPI_ISteamUserStats_GetGlobalStat0(m_self, CName(name).c_str(), &value);
    return reported(answered, value, "failed to get global float stat, is name valid?");
}

namespace {
// Shared by the integer and floating-point histories. The callable receives the buffer and its
// size and returns how many days were filled in.
template <typename T, typename Call>
std::vector<T> history(Call call) {
    std::array<T, MAX_DAYS_HISTORY> days{};
    // The size is given in bytes, not in days: for 8-byte elements it is 8 times MAX_DAYS_HISTORY.
    std::int32_t n = call(days.data(), static_cast<std::uint32_t>(sizeof(days)));
    if (n <= 0) {
        return {};
    }
    // Only the filled days are copied, so an answer of 3 gives three elements. The cap keeps the
    // end iterator inside the array whatever count comes back.
    return std::vector<T>(days.begin(), days.begin() + std::min(n, MAX_DAYS_HISTORY));
}
} // namespace

std::vector<std::int64_t> UserStats::getGlobalStatIntHistory(std::string_view name) {
    checkStat(name);
    // A named object rather than a temporary, because the lambda below refers to it and runs
    // inside history.
    const CName held(name);
    return history<std::int64_t>([&](std::int64_t* days, std::uint32_t bytes) {
        return m_api->SteamAPI_ISteamUserStats_GetGlobalStatHistory(m_self, held.c_str(), days,
                                                                    bytes);
    });
}

std::vector<double> UserStats::getGlobalStatFloatHistory(std::string_view name) {
    checkStat(name);
    const CName held(name);
    return history<double>([&](double* days, std::uint32_t bytes) {
        return m_api->SteamAPI_ISteamUserStats_GetGlobalStatHistory0(m_self, held.c_str(), days,
                                                                     bytes);
    });
}

// The raw call handle is returned and a 0 is not logged, so the caller has to test for it.
native::SteamAPICall_t UserStats::requestGlobalAchievementPercentages() {
    return m_api->SteamAPI_ISteamUserStats_RequestGlobalAchievementPercentages(m_self);
}

// Walks the client's list of achievements from the most to the least unlocked and pairs each name
// with its global percentage. The local user's own achieved flag is fetched as well but not
// returned.
std::vector<std::pair<std::string, float>> UserStats::iterMostAchieved() {
    std::array<char, k_cchStatNameMax> name{};
    float percent = 0;
    bool achieved = false;
    std::vector<std::pair<std::string, float>> found;
    int at = m_api->SteamAPI_ISteamUserStats_GetMostAchievedAchievementInfo(
        m_self, name.data(), name.size(), &percent, &achieved);
    // The iterator returned by one call is the input of the next, and -1 marks the end. If the
    // first call already returns -1, the result is empty.
    while (at != -1) {
        // The name is copied before the next call overwrites the shared buffer.
        found.emplace_back(std::string(name.data(), strnlen(name.data(), name.size())), percent);
        at = m_api->SteamAPI_ISteamUserStats_GetNextMostAchievedAchievementInfo(
            m_self, at, name.data(), name.size(), &percent, &achieved);
    }
    return found;
}

float UserStats::getAchievementAchievedPercent(std::string_view name) {
    checkAchievement(name);
    float percent = 0;
    if (!m_api->SteamAPI_ISteamUserStats_GetAchievementAchievedPercent(m_self, CName(name).c_str(),
                                                                       &percent)) {
        log("failed to get achievement achieved percentage");
        // A negative number cannot be a percentage, so callers can tell a failure from a real 0.
        return -1;
    }
    return percent;
}

native::SteamAPICall_t UserStats::getNumberOfCurrentPlayers() {
    return m_api->SteamAPI_ISteamUserStats_GetNumberOfCurrentPlayers(m_self);
}

// Leaderboard names have their own length limit, given explicitly here. The result is the plain
// call handle, and LocalUser::loadLeaderboard tests it for 0 and logs the failure.
native::SteamAPICall_t UserStats::findLeaderboard(std::string_view name) {
    checkName(name, "invalid argument #1, leaderboard name cannot be nil or empty",
              "invalid argument #1, leaderboard name too long", k_cchLeaderboardNameMax);
    return m_api->SteamAPI_ISteamUserStats_FindLeaderboard(m_self, CName(name).c_str());
}

} // namespace marbellow::vaporbind
