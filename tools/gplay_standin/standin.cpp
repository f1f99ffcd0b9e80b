// The stand-in games library. Tests set it up through GplayStandIn_Apply, one setting a line:
//   signin (the player is signed in; posts the sign-in event)   signout
//   player <id|-> <name|-> (the fetch gives a valid player; "-" for a text the library lacks)
//   invalidplayer (the fetch gives a handle that is not valid)   noplayer (the fetch gives none)
//   flushfails (pending requests are not sent in time)
//   achievement <id> <hidden|revealed> <steps to unlock>
// and read back call counts, the last time-out of an entry point, the handles still held, the
// misuses (a call with a released or unknown handle, a release after the library ended) and the
// state of each achievement.

#include "utils/avatar/gplay/native_api.hpp"

#include <SDL.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

using namespace marbellow::gplay::native;

extern "C" {
// Declares each entry point from the shared list with C linkage, so a definition below whose
// signature differs from the list does not compile.
#define GPLAY_DECLARE(name, result, parameters) result name parameters;
GPLAY_FUNCTIONS(GPLAY_DECLARE)
#undef GPLAY_DECLARE
}

// What a player handle points to. An absent text makes its getter return null, and valid is
// separate from both texts.
struct marbellow::gplay::native::gPlayer {
    bool valid;
    std::optional<std::string> id;
    std::optional<std::string> name;
};

// Holds just the id; state and steps live in the library's map, so progress outlasts the handle.
struct marbellow::gplay::native::gAchievement {
    std::string id;
};

namespace {

enum class Fetch { Valid, Invalid, None };

struct AchievementState {
    // Two handles to one achievement share this entry.
    int state = 0; // 0 hidden, 1 revealed, 2 unlocked
    std::uint32_t steps = 0;
    std::uint32_t total = 1;
};

struct Library {
    bool authorized = false;
    bool ended = false;
    bool flushFails = false;
    Fetch fetch = Fetch::None;
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::map<std::string, int> calls;
    std::map<std::string, std::int32_t> timeouts;
    // Handles given out and not yet released; membership here decides whether a handle may be
    // used.
    std::set<gPlayer*> players;
    std::set<gAchievement*> handles;
    int misuses = 0;
    std::map<std::string, AchievementState> achievements;
};

Library library;

void count(const char* entry) {
    // The entry points pass __func__, so the key is the function's plain name, the same text a
    // test asks for.
    ++library.calls[entry];
}

void post(gpgEventCodes code) {
    // The event starts zeroed and carries just its type and code; SDL copies it into its queue, so
    // a local variable is enough.
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    SDL_PushEvent(&event);
}

// Counts a call with a handle the library does not hold.
template <typename Handle>
bool held(const std::set<Handle*>& live, Handle* handle) {
    // Compares the pointer without following it, so a handle that was already deleted can be
    // looked up and counted as a misuse.
    if (live.count(handle) == 0) {
        ++library.misuses;
        return false;
    }
    return true;
}

std::optional<std::string> textOrNone(const std::string& text) {
    if (text == "-") {
        return std::nullopt;
    }
    return text;
}

// The first step also reveals a hidden achievement. With a total of 3, two steps give state 1 and
// a third gives 3 >= 3, state 2.
void step(AchievementState& achievement, std::uint32_t steps) {
    achievement.steps += steps;
    achievement.state = achievement.steps >= achievement.total ? 2 : 1;
}

} // namespace

extern "C" {

bool gplay_is_authorized() {
    count(__func__);
    // After the library has ended this is false even if the player never signed out.
    return library.authorized && !library.ended;
}

void gplay_start_authorization_ui(bool) {
    count(__func__);
    // Announces the start of a sign-in but signs nobody in; that takes a "signin" line.
    post(gpgEventAuthStartSignIn);
}

void gplay_sign_out() {
    count(__func__);
    library.authorized = false;
    // Posts an event, unlike the "signout" line, which changes the state silently.
    post(gpgEventAuthSignOut);
}

void gplay_flush() {
    count(__func__);
    // Reports completion whatever flushfails says; that setting affects the synchronous call.
    post(gpgEventFlushComplete);
}

bool gplay_flush_sync(std::int32_t timeoutMs) {
    count(__func__);
    library.timeouts[__func__] = timeoutMs;
    return !library.flushFails;
}

void gplay_quit() {
    count(__func__);
    // Frees no handles. Those still held can be released afterwards, but each such release counts
    // as a misuse.
    library.ended = true;
}

void gplay_player_fetch_self() {
    count(__func__);
    post(gpgEventPlayerFetchSelf);
}

gPlayer* gplay_player_fetch_self_sync(std::int32_t timeoutMs) {
    count(__func__);
    library.timeouts[__func__] = timeoutMs;
    if (library.fetch == Fetch::None) {
        return nullptr;
    }
    // Each call makes a new handle that needs its own release. An invalid player is still a real
    // handle and keeps the texts of an earlier "player" line.
    auto* player = new gPlayer{library.fetch == Fetch::Valid, library.id, library.name};
    library.players.insert(player);
    return player;
}

bool gplay_player_valid(gPlayer* player) {
    count(__func__);
    // The membership test runs first, so an unknown handle is never followed.
    return held(library.players, player) && player->valid;
}

const char* gplay_player_id(gPlayer* player) {
    count(__func__);
    // The text belongs to the handle, so the pointer is good until the handle is released.
    return held(library.players, player) && player->id ? player->id->c_str() : nullptr;
}

const char* gplay_player_name(gPlayer* player) {
    count(__func__);
    return held(library.players, player) && player->name ? player->name->c_str() : nullptr;
}

void gplay_player_release(gPlayer* player) {
    count(__func__);
    // A late release is counted but still frees the handle; a late release of an unknown handle
    // counts twice.
    if (library.ended) {
        ++library.misuses;
    }
    if (held(library.players, player)) {
        library.players.erase(player);
        delete player;
    }
}

void gplay_achievement_fetch_all() {
    count(__func__);
    post(gpgEventAchievementsFetchAll);
}

bool gplay_achievement_fetch_all_sync(std::int32_t timeoutMs) {
    count(__func__);
    library.timeouts[__func__] = timeoutMs;
    return true;
}

void gplay_achievement_fetch(const char*) {
    count(__func__);
    post(gpgEventAchievementFetch);
}

gAchievement* gplay_achievement_fetch_sync(const char* id, std::int32_t timeoutMs) {
    count(__func__);
    library.timeouts[__func__] = timeoutMs;
    // Just ids set up by an "achievement" line exist; others give null and no handle.
    if (library.achievements.count(id) == 0) {
        return nullptr;
    }
    auto* achievement = new gAchievement{id};
    library.handles.insert(achievement);
    return achievement;
}

void gplay_achievement_increment(gAchievement* achievement) {
    count(__func__);
    if (held(library.handles, achievement)) {
        step(library.achievements[achievement->id], 1);
    }
}

void gplay_achievement_increment_with_steps(gAchievement* achievement, std::uint32_t steps) {
    count(__func__);
    if (held(library.handles, achievement)) {
        step(library.achievements[achievement->id], steps);
    }
}

void gplay_achievement_unlock(gAchievement* achievement) {
    count(__func__);
    if (held(library.handles, achievement)) {
        // Leaves the step count alone, so an unlocked achievement can show fewer steps than its
        // total.
        library.achievements[achievement->id].state = 2;
    }
}

void gplay_achievement_release(gAchievement* achievement) {
    count(__func__);
    if (library.ended) {
        ++library.misuses;
    }
    if (held(library.handles, achievement)) {
        library.handles.erase(achievement);
        delete achievement;
    }
}

// The controls of the tests.

// Forgets every setting and count; handles still held are freed.
void GplayStandIn_Reset() {
    // The handles have to be freed before the assignment below, which drops the only list of them.
    for (gPlayer* player : library.players) {
        delete player;
    }
    for (gAchievement* achievement : library.handles) {
        delete achievement;
    }
    library = Library{};
}

// Splits the line at white space, so a text in it is a single word; an unknown key changes
// nothing. For example, "player p1 -" gives a valid player with id p1 and no name.
void GplayStandIn_Apply(const char* line) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key == "signin") {
        library.authorized = true;
        post(gpgEventAuthSignIn);
    } else if (key == "signout") {
        library.authorized = false;
    } else if (key == "player") {
        std::string id, name;
        in >> id >> name;
        library.fetch = Fetch::Valid;
        library.id = textOrNone(id);
        library.name = textOrNone(name);
    } else if (key == "invalidplayer") {
        library.fetch = Fetch::Invalid;
    } else if (key == "noplayer") {
        library.fetch = Fetch::None;
    } else if (key == "flushfails") {
        library.flushFails = true;
    } else if (key == "achievement") {
        std::string id, visibility;
        AchievementState achievement;
        in >> id >> visibility >> achievement.total;
        // Words other than "revealed" count as hidden.
        achievement.state = visibility == "revealed" ? 1 : 0;
        // Repeating a line for the same id starts it over with no steps.
        library.achievements[id] = achievement;
    }
}

int GplayStandIn_Calls(const char* entry) {
    // Looking up an entry that was never called adds it with 0, so the answer is 0.
    return library.calls[entry];
}

std::int32_t GplayStandIn_LastTimeout(const char* entry) {
    // Also 0 if the entry was never called, which a real time-out of 0 would look like.
    return library.timeouts[entry];
}

int GplayStandIn_LiveHandles() {
    // Players and achievements together; 0 means that everything fetched was released.
    return static_cast<int>(library.players.size() + library.handles.size());
}

int GplayStandIn_Misuses() {
    return library.misuses;
}

// 0 hidden, 1 revealed, 2 unlocked, -1 unknown.
int GplayStandIn_AchievementState(const char* id) {
    auto found = library.achievements.find(id);
    return found == library.achievements.end() ? -1 : found->second.state;
}

std::uint32_t GplayStandIn_AchievementSteps(const char* id) {
    auto found = library.achievements.find(id);
    // An unknown id gives 0 just like one without steps; the state query tells them apart with -1.
    return found == library.achievements.end() ? 0 : found->second.steps;
}
}
