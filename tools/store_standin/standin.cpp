// The stand-in client library. Its state comes from the file named by MARBELLOW_STANDIN_STATE,
// read at SteamAPI_Init (no variable or no file: no client runs); statistic stores write it back.
// Lines of the file, one setting each:
//   user <hex Steam ID>    name <persona name>    app <application id>    loggedoff
//   stat <name> <int>      fstat <name> <real>     achievement <name> <0|1>
//   nostats (the user has none stored yet)        refuse <entry point>    stores <count>
//   friend <hex id> <name> groups <count>         clans <count>
//   image <handle> <width> <height>               avatar <small|medium|large> <handle>
//   file <name> <size> <time>                      userstat <hex id> <name> <int>
//   silent (requests are taken but never answered) datafolder <length in bytes>
//   ugcitems <items a query finds> <key-value tags per item>
//   leaderboard <name> [<sort method> [<display type>]] (as numbers; descending, numeric)
//   score <leaderboard> <hex id> <score> [<detail> ...]  unreadable <rank of a row no one reads>
//   icon <achievement> <handle> (-1: none, 0: on its way; else every known achievement has 9)
// Tests drive it further through the StandIn_ functions at the end.

#include "utils/avatar/vaporbind/native_api.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace marbellow::vaporbind::native;

extern "C" {
// Expands the function list into one declaration per entry point, with C linkage. The definitions
// below then have to agree with the list: C linkage allows no overloads, so a definition whose
// parameters or result differ from its declaration stops the build instead of becoming a second
// function.
#define VAPORBIND_DECLARE(name, result, parameters) result name parameters;
VAPORBIND_FUNCTIONS(VAPORBIND_DECLARE)
#undef VAPORBIND_DECLARE
}

namespace {

// An event waiting for the next pump. The payload is held as a byte copy, so the struct it was
// built from may go out of scope as soon as it is queued. The failed flag reaches the handler only
// for call results; a broadcast handler gets the payload alone.
struct Pending {
    int callback;
    std::vector<unsigned char> payload;
    SteamAPICall_t call; // 0 for a broadcast
    bool failed;
};

// A row of the friends list. Rows keep the order of their lines, and that order is what
// GetFriendByIndex counts through.
struct Friend {
    CSteamID id;
    std::string name;
};

// A file in the remote listing. Its position in Client::files matters twice: as the index tests
// ask names by, and as the offset in the handle that FileShare returns.
struct RemoteFile {
    std::string name;
    std::int32_t size;
    std::int64_t time;
};

// One user's entry on a board. An ugc of 0 means that nothing is attached. An upload replaces the
// user's existing row instead of adding a second one.
struct BoardRow {
    CSteamID user;
    std::int32_t score;
    std::vector<std::int32_t> details;
    UGCHandle_t ugc;
};

// A board's handle is its index plus kFirstBoard; its rows are kept in the order they came.
struct Board {
    std::string name;
    // Descending and numeric stay in force when a leaderboard line gives just a name, because an
    // extraction at the end of the line leaves its variable untouched.
    int sort = k_ELeaderboardSortMethodDescending;
    int display = k_ELeaderboardDisplayTypeNumeric;
    std::vector<BoardRow> rows;
};
constexpr SteamLeaderboard_t kFirstBoard = 0x100;

// A board row with its place, counted from 1. Rank 0 is free to mean "not on the board", which is
// how rankOf uses it.
struct RankedRow {
    int rank;
    BoardRow row;
};

struct Client {
    bool running = false;
    std::string path;
    CSteamID user = 0;
    // Kept apart from the name itself, since without a name line GetPersonaName has to answer a
    // null pointer and not an empty string.
    bool hasName = false;
    std::string name;
    AppId_t app = 0;
    bool loggedOn = true;
    bool noStats = false;
    bool silent = false;
    // Length of the folder path in characters, the leading slash included and the terminating zero
    // not.
    std::size_t dataFolderLength = 24;
    int stores = 0;
    std::map<std::string, std::int32_t> stats;
    std::map<std::string, float> floatStats;
    std::map<std::string, bool> achievements;
    // Names touched since the last store. As a set it holds a name once however often it was set
    // or cleared, so a store sends one event for each name.
    std::set<std::string> changedAchievements;
    std::set<std::string> refused;
    // Counters by key. Most keys are entry point names, but some are sentences built from
    // arguments, such as "cloud on" or "position 2", which let a test check what was passed as
    // well as that the call came.
    std::map<std::string, int> calls;
    std::vector<Friend> friends;
    int groups = 0;
    int clans = 0;
    std::map<int, std::pair<std::uint32_t, std::uint32_t>> images;
    std::map<std::string, int> avatars;
    std::map<std::string, int> icons;
    std::vector<RemoteFile> files;
    // Integer values of other users, keyed by user and statistic name together. The signed-in
    // user's own values are in stats and floatStats.
    std::map<std::pair<CSteamID, std::string>, std::int32_t> userStats;
    std::uint32_t ugcItems = 0;
    std::uint32_t ugcTags = 0;
    // Query handles that were created and not yet released. A handle missing here is treated as
    // unknown by the query functions.
    std::set<UGCQueryHandle_t> queries;
    UGCQueryHandle_t nextQuery = 0x5000;
    std::vector<Board> boards;
    std::set<int> unreadableRanks;
    // Rows captured for each download answer, kept until the next SteamAPI_Init, so an entries
    // handle can be read as often as a test likes.
    std::map<SteamLeaderboardEntries_t, std::vector<RankedRow>> downloads;
    SteamLeaderboardEntries_t nextDownload = 0x7000;

    // Objects registered by the binding, in order of registration. The pointers are not owned: an
    // object has to be unregistered before it is destroyed, or dispatch would call through a dead
    // pointer.
    std::vector<CCallbackBase*> broadcasts;
    std::map<SteamAPICall_t, CCallbackBase*> callResults;
    std::vector<Pending> queue;
    // Starts at 1 because 0 marks a broadcast in the queue and is also what a refused request
    // returns. It doubles as the upper bound of the handles given out so far.
    SteamAPICall_t nextCall = 1;
    std::set<SteamAPICall_t> failedCalls;
};

// One client for the process, used without any lock, so the entry points and the pump are to be
// called from one thread at a time.
Client client;

// The interfaces are addresses the binding only passes back.
char interfaces[7];
// Gives each interface its own non-null address. Index 0 is the client, 1 the user, 2 friends, 3
// statistics, 4 utilities, 5 remote storage and 6 user content, so an eighth interface needs a
// larger array. The pointer must not be dereferenced: no object of that type lives there.
template <typename T>
T* interfaceAt(int index) {
    return reinterpret_cast<T*>(&interfaces[index]);
}

// Counts the call; true when the test asked for this entry point to refuse.
bool refuses(const char* entry) {
    // The count goes up before the refusal is looked up, so refused calls are counted too. Callers
    // put this test first in their conditions for the same reason: behind another test,
    // short-circuiting could skip it and the call would go uncounted. Some entry points ignore the
    // answer and call this for the count alone.
    ++client.calls[entry];
    return client.refused.count(entry) > 0;
}

// Queues a payload as raw bytes, which requires a plain struct without pointers to anything
// short-lived. With the call left at 0 the event goes to broadcast listeners; otherwise it goes to
// the object registered for that call.
template <typename Payload>
void post(int callback, const Payload& payload, SteamAPICall_t call = 0) {
    // In silent mode the event is dropped here, after the caller has done its other work. A
    // request therefore still returns its call handle, and a statistics store still writes the
    // file.
    if (client.silent) {
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(&payload);
    client.queue.push_back({callback, {bytes, bytes + sizeof(Payload)}, call, false});
}

// Hands out the next handle. Requests take one only after their refusal test, so a refused request
// uses up no number.
SteamAPICall_t newCall() {
    return client.nextCall++;
}

// Applies one setting to the client. Lines add to what is there: maps overwrite the entry of the
// same name, lists append. An unknown or empty key is ignored. Each line gets its own stream, so a
// switch to hexadecimal cannot leak into the next line; within a line, std::dec has to follow the
// id before decimal numbers are read.
void applyLine(const std::string& line) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key == "user") {
        in >> std::hex >> client.user;
    } else if (key == "name") {
        client.hasName = true;
        // Skipping blanks and then reading to the end of the line lets a persona name contain
        // spaces. The friend line reads its name the same way, while statistic, achievement and
        // file names end at the first blank.
        std::getline(in >> std::ws, client.name);
    } else if (key == "app") {
        in >> client.app;
    } else if (key == "loggedoff") {
        client.loggedOn = false;
    } else if (key == "nostats") {
        client.noStats = true;
    } else if (key == "silent") {
        client.silent = true;
    } else if (key == "datafolder") {
        in >> client.dataFolderLength;
    } else if (key == "stat") {
        std::string name;
        std::int32_t value = 0;
        in >> name >> value;
        client.stats[name] = value;
    } else if (key == "fstat") {
        std::string name;
        float value = 0;
        in >> name >> value;
        client.floatStats[name] = value;
    } else if (key == "achievement") {
        std::string name;
        int held = 0;
        in >> name >> held;
        client.achievements[name] = held != 0;
    } else if (key == "refuse") {
        std::string entry;
        in >> entry;
        client.refused.insert(entry);
    } else if (key == "stores") {
        in >> client.stores;
    } else if (key == "friend") {
        Friend f;
        in >> std::hex >> f.id >> std::dec;
        std::getline(in >> std::ws, f.name);
        client.friends.push_back(f);
    } else if (key == "groups") {
        in >> client.groups;
    } else if (key == "clans") {
        in >> client.clans;
    } else if (key == "image") {
        int handle = 0;
        std::uint32_t width = 0, height = 0;
        in >> handle >> width >> height;
        client.images[handle] = {width, height};
    } else if (key == "icon") {
        std::string name;
        int handle = 0;
        in >> name >> handle;
        client.icons[name] = handle;
    } else if (key == "avatar") {
        std::string size;
        int handle = 0;
        in >> size >> handle;
        client.avatars[size] = handle;
    } else if (key == "file") {
        RemoteFile file;
        in >> file.name >> file.size >> file.time;
        client.files.push_back(file);
    } else if (key == "ugcitems") {
        in >> client.ugcItems >> client.ugcTags;
    } else if (key == "leaderboard") {
        Board board;
        in >> board.name >> board.sort >> board.display;
        client.boards.push_back(board);
    } else if (key == "score") {
        std::string name;
        BoardRow row{0, 0, {}, 0};
        in >> name >> std::hex >> row.user >> std::dec >> row.score;
        // Takes numbers until the line runs out, so a row may have any count of details, none
        // included.
        for (std::int32_t detail = 0; in >> detail;) {
            row.details.push_back(detail);
        }
        // The row goes to boards that already exist, so a score line has to come after its
        // leaderboard line. For a name that matches no board the row is dropped.
        for (Board& board : client.boards) {
            if (board.name == name) {
                board.rows.push_back(row);
            }
        }
    } else if (key == "unreadable") {
        int rank = 0;
        in >> rank;
        client.unreadableRanks.insert(rank);
    } else if (key == "userstat") {
        CSteamID id = 0;
        std::string name;
        std::int32_t value = 0;
        in >> std::hex >> id >> std::dec >> name >> value;
        client.userStats[{id, name}] = value;
    }
}

// Loads the state file line by line. False means that no client runs: the variable is unset or the
// file cannot be opened. The path is remembered only after a successful open, for writeState to
// use later.
bool readState() {
    const char* path = std::getenv("MARBELLOW_STANDIN_STATE");
    if (!path) {
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    client.path = path;
    std::string line;
    while (std::getline(in, line)) {
        applyLine(line);
    }
    return true;
}

// Rewrites the file from memory in the line forms that applyLine reads, so that a later
// SteamAPI_Init starts from the stored values. The user id is written in hexadecimal because the
// user line is read that way; std::dec then restores the stream for the application id and the
// numbers after it.
void writeState() {
    std::ofstream out(client.path, std::ios::trunc);
    out << "user " << std::hex << client.user << std::dec << "\n";
    if (client.hasName) {
        out << "name " << client.name << "\n";
    }
    out << "app " << client.app << "\n";
    if (!client.loggedOn) {
        out << "loggedoff\n";
    }
    for (const auto& [name, value] : client.stats) {
        out << "stat " << name << " " << value << "\n";
    }
    for (const auto& [name, value] : client.floatStats) {
        out << "fstat " << name << " " << value << "\n";
    }
    for (const auto& [name, held] : client.achievements) {
        out << "achievement " << name << " " << (held ? 1 : 0) << "\n";
    }
    for (const std::string& entry : client.refused) {
        out << "refuse " << entry << "\n";
    }
    out << "stores " << client.stores << "\n";
}

// Tells whether a statistic was declared. Callers test this before they index the map, because
// operator[] would otherwise create the missing name with value 0 and make it known from then on.
bool knownStat(const char* name) {
    return client.stats.count(name) > 0;
}

// Delivers one event. A call result goes to the single object registered for its handle, whatever
// callback number that object has; a broadcast goes to each registered object whose number
// matches.
void dispatch(const Pending& event) {
    // The handlers take a mutable pointer. The bytes belong to the pump's local list, so they stay
    // valid for the length of the handler even when it posts new events.
    void* payload = const_cast<unsigned char*>(event.payload.data());
    if (event.call != 0) {
        auto found = client.callResults.find(event.call);
        // Nobody waits for this call, or the waiting object was unregistered since: the result is
        // discarded and not kept for a later registration.
        if (found == client.callResults.end()) {
            return;
        }
        CCallbackBase* object = found->second;
        // A call result is delivered once. The entry is removed before the handler runs, so the
        // handler may register the same object for another call without that new registration
        // being erased afterwards.
        client.callResults.erase(found);
        object->pVtbl->Run2(object, payload, event.failed, event.call);
        return;
    }
    // A handler may unregister objects, its own included: each is checked before its call.
    const std::vector<CCallbackBase*> listeners = client.broadcasts;
    for (CCallbackBase* object : listeners) {
        bool registered = std::find(client.broadcasts.begin(), client.broadcasts.end(), object) !=
                          client.broadcasts.end();
        if (registered && object->m_iCallback == event.callback) {
            object->pVtbl->Run1(object, payload);
        }
    }
}

// Completes a store: raises the counter, writes the file and queues the events. The counter goes
// up first so that the file already includes this store. With two changed achievements, three
// events are queued: one for the statistics, then one for each name in alphabetical order.
void statsStored() {
    ++client.stores;
    writeState();
    post(k_iSteamUserStatsCallbacks + 2, UserStatsStored_t{client.app, k_EResultOK});
    for (const std::string& name : client.changedAchievements) {
        // The struct starts zeroed and the copy stops one byte short of the buffer, so the name is
        // terminated even when it has to be cut. The progress fields stay 0, unlike in the event
        // that IndicateAchievementProgress sends.
        UserAchievementStored_t stored{};
        stored.m_nGameID = client.app;
        std::strncpy(stored.m_rgchAchievementName, name.c_str(),
                     sizeof(stored.m_rgchAchievementName) - 1);
        post(k_iSteamUserStatsCallbacks + 3, stored);
    }
    // Without this, the next store would announce the same achievements again.
    client.changedAchievements.clear();
}

} // namespace

extern "C" {

// Starts from a fresh client, which also forgets registered objects, queued events, call counts
// and refusals of an earlier run. The state is read before the refusal test, because the refuse
// lines are in that file. If there is no state to read, the test is skipped and the call is not
// counted.
bool SteamAPI_Init() {
    client = Client{};
    if (!readState() || refuses("SteamAPI_Init")) {
        return false;
    }
    client.running = true;
    return true;
}

void SteamAPI_Shutdown() {
    // What the binding left registered when it ended the library.
    client.calls["registered at shutdown"] =
        static_cast<int>(client.broadcasts.size() + client.callResults.size());
    // Registrations and waiting events go, but the counters and the rest of the state stay, so a
    // test can still ask StandIn_Calls after the shutdown. They last until the next SteamAPI_Init.
    client.running = false;
    client.broadcasts.clear();
    client.callResults.clear();
    client.queue.clear();
}

bool SteamAPI_IsSteamRunning() {
    return !refuses("SteamAPI_IsSteamRunning") && client.running;
}

// The pump: the one place where queued events reach handlers. Nothing is delivered from inside a
// request, so a caller has time to register for the handle it got back before the answer arrives.
void SteamAPI_RunCallbacks() {
    static const std::string counted = "SteamAPI_RunCallbacks";
    ++client.calls[counted];
    // What handlers post now waits for the next pump.
    std::vector<Pending> due;
    // Swapping empties the shared queue before the first handler runs. A handler that posts would
    // otherwise grow the vector being walked, which can move its elements, and a handler that
    // answers each event with a new one would keep the pump from ending.
    due.swap(client.queue);
    for (const Pending& event : due) {
        dispatch(event);
    }
}

// Stores the number that dispatch compares with each broadcast. An object registered twice is
// listed twice and would be called twice for one event.
void SteamAPI_RegisterCallback(CCallbackBase* object, int callback) {
    object->m_iCallback = callback;
    object->m_nCallbackFlags |= k_ECallbackFlagsRegistered;
    client.broadcasts.push_back(object);
}

void SteamAPI_UnregisterCallback(CCallbackBase* object) {
    object->m_nCallbackFlags &= static_cast<std::uint8_t>(~k_ECallbackFlagsRegistered);
    // Removes each listing of the object, so one call undoes repeated registrations too. During a
    // broadcast dispatch walks a copy of the list, so shortening it here does not disturb that
    // loop.
    std::erase(client.broadcasts, object);
}

// Ties the object to one call handle. A second registration for the same handle replaces the
// first, since one object at most receives a result.
void SteamAPI_RegisterCallResult(CCallbackBase* object, SteamAPICall_t call) {
    object->m_nCallbackFlags |= k_ECallbackFlagsRegistered;
    client.callResults[call] = object;
}

void SteamAPI_UnregisterCallResult(CCallbackBase* object, SteamAPICall_t call) {
    object->m_nCallbackFlags &= static_cast<std::uint8_t>(~k_ECallbackFlagsRegistered);
    auto found = client.callResults.find(call);
    // The entry is removed only if it still belongs to this object. If another object has taken
    // over the handle, its registration stays.
    if (found != client.callResults.end() && found->second == object) {
        client.callResults.erase(found);
    }
}

// The user and pipe handles are 1 while the client runs and 0 otherwise. The accessors below
// reject 0, which keeps interfaces out of reach before SteamAPI_Init and after SteamAPI_Shutdown.
HSteamUser SteamAPI_GetHSteamUser() {
    return refuses("SteamAPI_GetHSteamUser") || !client.running ? 0 : 1;
}

HSteamPipe SteamAPI_GetHSteamPipe() {
    return refuses("SteamAPI_GetHSteamPipe") || !client.running ? 0 : 1;
}

// Accepts exactly one version string. A binding that asks for another version gets null, just as
// on a refusal.
ISteamClient* SteamInternal_CreateInterface(const char* version) {
    if (refuses("SteamInternal_CreateInterface") || std::strcmp(version, "SteamClient017") != 0) {
        return nullptr;
    }
    return interfaceAt<ISteamClient>(0);
}

// Defines one accessor. It returns its interface only if the owner, user and pipe are non-zero and
// the version matches to the letter. The arguments are checked into a variable first, and the
// refusal test leads the return expression, so a call with bad arguments still counts.
#define STANDIN_ACCESSOR(Name, Type, index, wanted)                                                \
    Type* SteamAPI_ISteamClient_GetI##Name(ISteamClient* owner, HSteamUser user, HSteamPipe pipe,  \
                                           const char* version) {                                  \
        bool fine = owner && user && pipe && std::strcmp(version, wanted) == 0;                    \
        return refuses("SteamAPI_ISteamClient_GetI" #Name) || !fine ? nullptr                      \
                                                                    : interfaceAt<Type>(index);    \
    }
STANDIN_ACCESSOR(SteamUser, ISteamUser, 1, "SteamUser019")
STANDIN_ACCESSOR(SteamFriends, ISteamFriends, 2, "SteamFriends015")
STANDIN_ACCESSOR(SteamUserStats, ISteamUserStats, 3, "STEAMUSERSTATS_INTERFACE_VERSION011")
STANDIN_ACCESSOR(SteamRemoteStorage, ISteamRemoteStorage, 5,
                 "STEAMREMOTESTORAGE_INTERFACE_VERSION014")
STANDIN_ACCESSOR(SteamUGC, ISteamUGC, 6, "STEAMUGC_INTERFACE_VERSION010")
#undef STANDIN_ACCESSOR

ISteamUtils* SteamAPI_ISteamClient_GetISteamUtils(ISteamClient* owner, HSteamPipe pipe,
                                                  const char* version) {
    // Written out instead of generated because this accessor takes no user handle. Its interface
    // has index 4, the one the macro uses above leave free.
    bool fine = owner && pipe && std::strcmp(version, "SteamUtils009") == 0;
    return refuses("SteamAPI_ISteamClient_GetISteamUtils") || !fine ? nullptr
                                                                    : interfaceAt<ISteamUtils>(4);
}

// The user.

bool SteamAPI_ISteamUser_BLoggedOn(ISteamUser*) {
    return !refuses("SteamAPI_ISteamUser_BLoggedOn") && client.loggedOn;
}

CSteamID SteamAPI_ISteamUser_GetSteamID(ISteamUser*) {
    refuses("SteamAPI_ISteamUser_GetSteamID");
    return client.user;
}

// Builds a path of exactly the configured length: a slash and then fillers, so the length must be
// at least 1. The buffer needs one byte more for the terminator. With the default of 24, a size of
// 25 succeeds, while 24 returns false and leaves the buffer untouched.
bool SteamAPI_ISteamUser_GetUserDataFolder(ISteamUser*, char* buffer, int size) {
    refuses("SteamAPI_ISteamUser_GetUserDataFolder");
    const std::string folder = "/" + std::string(client.dataFolderLength - 1, 'u');
    if (static_cast<int>(folder.size()) >= size) {
        return false;
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return true;
}

int SteamAPI_ISteamUser_GetPlayerSteamLevel(ISteamUser*) {
    refuses("SteamAPI_ISteamUser_GetPlayerSteamLevel");
    return 12;
}

// Echoes the series number for a normal badge and gives 0 for a foil one, so a test can tell that
// both arguments arrived.
int SteamAPI_ISteamUser_GetGameBadgeLevel(ISteamUser*, int series, bool foil) {
    refuses("SteamAPI_ISteamUser_GetGameBadgeLevel");
    return foil ? 0 : series;
}

// Friends.

const char* SteamAPI_ISteamFriends_GetPersonaName(ISteamFriends*) {
    refuses("SteamAPI_ISteamFriends_GetPersonaName");
    return client.hasName ? client.name.c_str() : nullptr;
}

int SteamAPI_ISteamFriends_GetPersonaState(ISteamFriends*) {
    refuses("SteamAPI_ISteamFriends_GetPersonaState");
    return client.loggedOn ? k_EPersonaStateOnline : 42;
}

// The returned text lives in the friends list. It stays valid until that list changes, for
// instance through another friend line, or until the next SteamAPI_Init. An id that is not listed
// gives null; the signed-in user is not looked up either.
const char* SteamAPI_ISteamFriends_GetFriendPersonaName(ISteamFriends*, CSteamID id) {
    refuses("SteamAPI_ISteamFriends_GetFriendPersonaName");
    for (const Friend& f : client.friends) {
        if (f.id == id) {
            return f.name.c_str();
        }
    }
    return nullptr;
}

const char* SteamAPI_ISteamFriends_GetPlayerNickname(ISteamFriends*, CSteamID) {
    refuses("SteamAPI_ISteamFriends_GetPlayerNickname");
    return nullptr;
}

// An id that ends in hexadecimal 3 answers 3, whether or not the user is on the friends list.
int SteamAPI_ISteamFriends_GetFriendRelationship(ISteamFriends*, CSteamID id) {
    refuses("SteamAPI_ISteamFriends_GetFriendRelationship");
    // The low digit of the id chooses the relationship, so tests reach every one.
    return static_cast<int>(id % 16);
}

int SteamAPI_ISteamFriends_GetFriendSteamLevel(ISteamFriends*, CSteamID) {
    refuses("SteamAPI_ISteamFriends_GetFriendSteamLevel");
    return 7;
}

// The flags are tested as a bit mask here: any combination that includes the immediate flag finds
// a listed friend. GetFriendCount below compares the whole value instead, so there a combination
// of flags counts nobody.
bool SteamAPI_ISteamFriends_HasFriend(ISteamFriends*, CSteamID id, int flags) {
    refuses("SteamAPI_ISteamFriends_HasFriend");
    bool listed = std::any_of(client.friends.begin(), client.friends.end(),
                              [id](const Friend& f) { return f.id == id; });
    return listed && (flags & k_EFriendFlagImmediate) != 0;
}

int SteamAPI_ISteamFriends_GetFriendCount(ISteamFriends*, int flags) {
    refuses("SteamAPI_ISteamFriends_GetFriendCount");
    return flags == k_EFriendFlagImmediate || flags == k_EFriendFlagNone
               ? static_cast<int>(client.friends.size())
               : 0;
}

// Ignores the flags and indexes the full list. An index outside the list gives id 0.
CSteamID SteamAPI_ISteamFriends_GetFriendByIndex(ISteamFriends*, int index, int) {
    refuses("SteamAPI_ISteamFriends_GetFriendByIndex");
    return index >= 0 && index < static_cast<int>(client.friends.size())
               ? client.friends[static_cast<std::size_t>(index)].id
               : 0;
}

int SteamAPI_ISteamFriends_GetFriendsGroupCount(ISteamFriends*) {
    refuses("SteamAPI_ISteamFriends_GetFriendsGroupCount");
    return client.groups;
}

// With 2 groups, indexes 0 and 1 give the ids 500 and 501, and index 2 gives -1 converted to the
// id type.
FriendsGroupID_t SteamAPI_ISteamFriends_GetFriendsGroupIDByIndex(ISteamFriends*, int index) {
    refuses("SteamAPI_ISteamFriends_GetFriendsGroupIDByIndex");
    return static_cast<FriendsGroupID_t>(index < client.groups ? 500 + index : -1);
}

int SteamAPI_ISteamFriends_GetClanCount(ISteamFriends*) {
    refuses("SteamAPI_ISteamFriends_GetClanCount");
    return client.clans;
}

// The id is a fixed base plus the index, and the index is not compared with the number of clans; a
// caller is expected to stay below GetClanCount.
CSteamID SteamAPI_ISteamFriends_GetClanByIndex(ISteamFriends*, int index) {
    refuses("SteamAPI_ISteamFriends_GetClanByIndex");
    return 0x170000000000000ull + static_cast<CSteamID>(index);
}

// Defines the avatar getter of one size. The friend's id plays no part: all users share the handle
// given by the avatar line of that size, and a size without such a line gives 0.
#define STANDIN_AVATAR(Size, key)                                                                  \
    int SteamAPI_ISteamFriends_Get##Size##FriendAvatar(ISteamFriends*, CSteamID) {                 \
        refuses("SteamAPI_ISteamFriends_Get" #Size "FriendAvatar");                                \
        auto found = client.avatars.find(key);                                                     \
        return found == client.avatars.end() ? 0 : found->second;                                  \
    }
STANDIN_AVATAR(Small, "small")
STANDIN_AVATAR(Medium, "medium")
STANDIN_AVATAR(Large, "large")
#undef STANDIN_AVATAR

// User statistics: the signed-in user's values live in the state file.

bool SteamAPI_ISteamUserStats_RequestCurrentStats(ISteamUserStats*) {
    // When logged off, the request fails at once and no event follows. The nostats setting is a
    // different case: the request is taken, and its event then carries a failure.
    if (refuses("SteamAPI_ISteamUserStats_RequestCurrentStats") || !client.loggedOn) {
        return false;
    }
    post(
        k_iSteamUserStatsCallbacks + 1,
        UserStatsReceived_t{client.app, client.noStats ? k_EResultFail : k_EResultOK, client.user});
    return true;
}

// Reads an integer statistic from memory, so a value just set is visible before any store. On
// false the output is left as it was. The functions ending in 0 are the same for the real-valued
// statistics, which have their own map: a name declared with stat is unknown to them.
bool SteamAPI_ISteamUserStats_GetStat(ISteamUserStats*, const char* name, std::int32_t* value) {
    if (refuses("SteamAPI_ISteamUserStats_GetStat") || !knownStat(name)) {
        return false;
    }
    *value = client.stats[name];
    return true;
}

bool SteamAPI_ISteamUserStats_GetStat0(ISteamUserStats*, const char* name, float* value) {
    if (refuses("SteamAPI_ISteamUserStats_GetStat0") || !client.floatStats.count(name)) {
        return false;
    }
    *value = client.floatStats[name];
    return true;
}

// Changes the value in memory; the file follows at the next StoreStats. Undeclared names are
// rejected, so a test has to declare a statistic with a stat line before the game can set it.
bool SteamAPI_ISteamUserStats_SetStat(ISteamUserStats*, const char* name, std::int32_t value) {
    if (refuses("SteamAPI_ISteamUserStats_SetStat") || !knownStat(name)) {
        return false;
    }
    client.stats[name] = value;
    return true;
}

bool SteamAPI_ISteamUserStats_SetStat0(ISteamUserStats*, const char* name, float value) {
    if (refuses("SteamAPI_ISteamUserStats_SetStat0") || !client.floatStats.count(name)) {
        return false;
    }
    client.floatStats[name] = value;
    return true;
}

// Replaces the value with the rate of this one session and does not average it with earlier ones:
// a count of 30 over a length of 60 stores 0.5. A length of zero or less is rejected before the
// division.
bool SteamAPI_ISteamUserStats_UpdateAvgRateStat(ISteamUserStats*, const char* name, float count,
                                                double length) {
    if (refuses("SteamAPI_ISteamUserStats_UpdateAvgRateStat") || !client.floatStats.count(name) ||
        length <= 0) {
        return false;
    }
    client.floatStats[name] = static_cast<float>(count / length);
    return true;
}

// Runs the whole store at once. The file is written by the time this returns; the events wait for
// the next pump.
bool SteamAPI_ISteamUserStats_StoreStats(ISteamUserStats*) {
    if (refuses("SteamAPI_ISteamUserStats_StoreStats")) {
        return false;
    }
    statsStored();
    return true;
}

// Works in memory, like the setters, and waits for StoreStats to reach the file. The entries keep
// their names with cleared values, so they remain known afterwards. Achievements cleared here are
// not marked as changed and bring no event of their own at the next store.
bool SteamAPI_ISteamUserStats_ResetAllStats(ISteamUserStats*, bool achievementsToo) {
    if (refuses("SteamAPI_ISteamUserStats_ResetAllStats")) {
        return false;
    }
    for (auto& [name, value] : client.stats) {
        value = 0;
    }
    if (achievementsToo) {
        for (auto& [name, held] : client.achievements) {
            held = false;
        }
    }
    return true;
}

// The lookup comes first but has no effect of its own; the refusal test still leads the condition,
// so a question about an unknown name is counted as well.
bool SteamAPI_ISteamUserStats_GetAchievement(ISteamUserStats*, const char* name, bool* held) {
    auto found = client.achievements.find(name);
    if (refuses("SteamAPI_ISteamUserStats_GetAchievement") || found == client.achievements.end()) {
        return false;
    }
    *held = found->second;
    return true;
}

// The time is a fixed number for a held achievement and 0 for one not held, which lets a test
// compare exact values.
bool SteamAPI_ISteamUserStats_GetAchievementAndUnlockTime(ISteamUserStats*, const char* name,
                                                          bool* held, std::uint32_t* time) {
    auto found = client.achievements.find(name);
    if (refuses("SteamAPI_ISteamUserStats_GetAchievementAndUnlockTime") ||
        found == client.achievements.end()) {
        return false;
    }
    *held = found->second;
    *time = found->second ? 1500000000u : 0u;
    return true;
}

namespace {
// Shared by setting and clearing. The name is marked as changed even if the value was already the
// same, so setting a held achievement again still brings an event at the next store. An unknown
// name changes nothing.
bool setAchievement(const char* name, bool held) {
    auto found = client.achievements.find(name);
    if (found == client.achievements.end()) {
        return false;
    }
    found->second = held;
    client.changedAchievements.insert(name);
    return true;
}
} // namespace

bool SteamAPI_ISteamUserStats_SetAchievement(ISteamUserStats*, const char* name) {
    return !refuses("SteamAPI_ISteamUserStats_SetAchievement") && setAchievement(name, true);
}

bool SteamAPI_ISteamUserStats_ClearAchievement(ISteamUserStats*, const char* name) {
    return !refuses("SteamAPI_ISteamUserStats_ClearAchievement") && setAchievement(name, false);
}

const char* SteamAPI_ISteamUserStats_GetAchievementDisplayAttribute(ISteamUserStats*,
                                                                    const char* name,
                                                                    const char* key) {
    refuses("SteamAPI_ISteamUserStats_GetAchievementDisplayAttribute");
    // Static, so that the returned pointer outlives the call. The next call overwrites the text,
    // whatever it asks for, so a caller has to copy it first.
    static std::string text;
    // The text is made from both arguments: key "desc" and achievement "WIN" give "desc of WIN".
    // The key "hidden" gives "0" for any name.
    text = std::string(key) == "hidden" ? "0" : std::string(key) + " of " + name;
    return text.c_str();
}

int SteamAPI_ISteamUserStats_GetAchievementIcon(ISteamUserStats*, const char* name) {
    refuses("SteamAPI_ISteamUserStats_GetAchievementIcon");
    // An icon line wins over the default, even for an achievement that was never declared. This is
    // how a test gets the handles 0 and -1.
    if (auto icon = client.icons.find(name); icon != client.icons.end()) {
        return icon->second;
    }
    return client.achievements.count(name) ? 9 : 0;
}

// Queues the event at once, without waiting for a store, and leaves the achievement's held state
// alone. The callback number is the one a stored achievement uses; the two progress fields tell
// the events apart.
bool SteamAPI_ISteamUserStats_IndicateAchievementProgress(ISteamUserStats*, const char* name,
                                                          std::uint32_t current,
                                                          std::uint32_t max) {
    if (refuses("SteamAPI_ISteamUserStats_IndicateAchievementProgress") ||
        !client.achievements.count(name)) {
        return false;
    }
    UserAchievementStored_t stored{};
    stored.m_nGameID = client.app;
    std::strncpy(stored.m_rgchAchievementName, name, sizeof(stored.m_rgchAchievementName) - 1);
    stored.m_nCurProgress = current;
    stored.m_nMaxProgress = max;
    post(k_iSteamUserStatsCallbacks + 3, stored);
    return true;
}

std::uint32_t SteamAPI_ISteamUserStats_GetNumAchievements(ISteamUserStats*) {
    refuses("SteamAPI_ISteamUserStats_GetNumAchievements");
    return static_cast<std::uint32_t>(client.achievements.size());
}

// The map is sorted by name, so an index means alphabetical position and not the order of the
// lines. Adding an achievement can therefore shift the indexes. The pointer leads into the map's
// key and stays valid while that entry exists.
const char* SteamAPI_ISteamUserStats_GetAchievementName(ISteamUserStats*, std::uint32_t index) {
    refuses("SteamAPI_ISteamUserStats_GetAchievementName");
    if (index >= client.achievements.size()) {
        return nullptr;
    }
    return std::next(client.achievements.begin(), index)->first.c_str();
}

// Sends the same kind of payload as RequestCurrentStats, but as the result of a call, so broadcast
// listeners do not see it. The result is a success if at least one userstat line names the user.
SteamAPICall_t SteamAPI_ISteamUserStats_RequestUserStats(ISteamUserStats*, CSteamID id) {
    if (refuses("SteamAPI_ISteamUserStats_RequestUserStats")) {
        return 0;
    }
    SteamAPICall_t call = newCall();
    bool any = std::any_of(client.userStats.begin(), client.userStats.end(),
                           [id](const auto& entry) { return entry.first.first == id; });
    post(k_iSteamUserStatsCallbacks + 1,
         UserStatsReceived_t{client.app, any ? k_EResultOK : k_EResultFail, id}, call);
    return call;
}

bool SteamAPI_ISteamUserStats_GetUserStat(ISteamUserStats*, CSteamID id, const char* name,
                                          std::int32_t* value) {
    auto found = client.userStats.find({id, name});
    if (refuses("SteamAPI_ISteamUserStats_GetUserStat") || found == client.userStats.end()) {
        return false;
    }
    *value = found->second;
    return true;
}

// Reads the same integer table as GetUserStat and converts the value, as there is no separate line
// for real values of other users.
bool SteamAPI_ISteamUserStats_GetUserStat0(ISteamUserStats*, CSteamID id, const char* name,
                                           float* value) {
    auto found = client.userStats.find({id, name});
    if (refuses("SteamAPI_ISteamUserStats_GetUserStat0") || found == client.userStats.end()) {
        return false;
    }
    *value = static_cast<float>(found->second);
    return true;
}

// The user id is ignored: the answer is the signed-in user's own achievement state.
bool SteamAPI_ISteamUserStats_GetUserAchievement(ISteamUserStats*, CSteamID, const char* name,
                                                 bool* held) {
    auto found = client.achievements.find(name);
    if (refuses("SteamAPI_ISteamUserStats_GetUserAchievement") ||
        found == client.achievements.end()) {
        return false;
    }
    *held = found->second;
    return true;
}

bool SteamAPI_ISteamUserStats_GetUserAchievementAndUnlockTime(ISteamUserStats*, CSteamID,
                                                              const char* name, bool* held,
                                                              std::uint32_t* time) {
    auto found = client.achievements.find(name);
    if (refuses("SteamAPI_ISteamUserStats_GetUserAchievementAndUnlockTime") ||
        found == client.achievements.end()) {
        return false;
    }
    *held = found->second;
    *time = 0;
    return true;
}

SteamAPICall_t SteamAPI_ISteamUserStats_RequestGlobalStats(ISteamUserStats*, int) {
    if (refuses("SteamAPI_ISteamUserStats_RequestGlobalStats")) {
        return 0;
    }
    SteamAPICall_t call = newCall();
    post(k_iSteamUserStatsCallbacks + 12, GlobalStatsReceived_t{client.app, k_EResultOK}, call);
    return call;
}

// The global total is the user's value times 1000. Widening to 64 bits before the multiplication
// matters: a value of 3000000 gives 3000000000, which no longer fits into 32 bits.
bool SteamAPI_ISteamUserStats_GetGlobalStat(ISteamUserStats*, const char* name,
                                            std::int64_t* value) {
    if (refuses("SteamAPI_ISteamUserStats_GetGlobalStat") || !knownStat(name)) {
        return false;
    }
    *value = static_cast<std::int64_t>(client.stats[name]) * 1000;
    return true;
}

bool SteamAPI_ISteamUserStats_GetGlobalStat0(ISteamUserStats*, const char* name, double* value) {
    if (refuses("SteamAPI_ISteamUserStats_GetGlobalStat0") || !client.floatStats.count(name)) {
        return false;
    }
    *value = client.floatStats[name] * 1000.0;
    return true;
}

// A history has as many days as the statistic's value (at most the buffer), the latest first.
std::int32_t SteamAPI_ISteamUserStats_GetGlobalStatHistory(ISteamUserStats*, const char* name,
                                                           std::int64_t* days,
                                                           std::uint32_t bytes) {
    if (refuses("SteamAPI_ISteamUserStats_GetGlobalStatHistory") || !knownStat(name)) {
        return 0;
    }
    // The buffer size arrives in bytes and is turned into a count of days. The numbering starts
    // after the cut: a value of 5 with room for 3 days writes 3, 2, 1 and returns 3.
    std::int32_t n = std::min<std::int32_t>(client.stats[name],
                                            static_cast<std::int32_t>(bytes / sizeof(*days)));
    for (std::int32_t i = 0; i < n; ++i) {
        days[i] = n - i;
    }
    return n;
}

std::int32_t SteamAPI_ISteamUserStats_GetGlobalStatHistory0(ISteamUserStats*, const char* name,
                                                            double* days, std::uint32_t bytes) {
    if (refuses("SteamAPI_ISteamUserStats_GetGlobalStatHistory0") ||
        !client.floatStats.count(name)) {
        return 0;
    }
    // The real value is truncated to whole days first, so 2.9 gives two days, written as 1.0 and
    // 0.5.
    std::int32_t n = std::min<std::int32_t>(static_cast<std::int32_t>(client.floatStats[name]),
                                            static_cast<std::int32_t>(bytes / sizeof(*days)));
    for (std::int32_t i = 0; i < n; ++i) {
        days[i] = 0.5 * (n - i);
    }
    return n;
}

SteamAPICall_t SteamAPI_ISteamUserStats_RequestGlobalAchievementPercentages(ISteamUserStats*) {
    if (refuses("SteamAPI_ISteamUserStats_RequestGlobalAchievementPercentages")) {
        return 0;
    }
    SteamAPICall_t call = newCall();
    post(k_iSteamUserStatsCallbacks + 10,
         GlobalAchievementPercentagesReady_t{client.app, k_EResultOK}, call);
    return call;
}

namespace {
// The achievements in name order, each held by 10 % more players than the next.
int mostAchieved(int index, char* name, std::uint32_t size, float* percent, bool* achieved) {
    // An index past the last achievement gives -1, the end mark for a caller that walks the list.
    // On this path the outputs are not written.
    if (index < 0 || index >= static_cast<int>(client.achievements.size())) {
        return -1;
    }
    auto entry = std::next(client.achievements.begin(), index);
    std::snprintf(name, size, "%s", entry->first.c_str());
    *percent = 90.0f - 10.0f * static_cast<float>(index);
    *achieved = entry->second;
    // The position is returned so that the caller can hand it back as the previous one. The first
    // achievement comes with 90 percent, the second with 80.
    return index;
}
} // namespace

int SteamAPI_ISteamUserStats_GetMostAchievedAchievementInfo(ISteamUserStats*, char* name,
                                                            std::uint32_t size, float* percent,
                                                            bool* achieved) {
    if (refuses("SteamAPI_ISteamUserStats_GetMostAchievedAchievementInfo")) {
        return -1;
    }
    return mostAchieved(0, name, size, percent, achieved);
}

int SteamAPI_ISteamUserStats_GetNextMostAchievedAchievementInfo(ISteamUserStats*, int previous,
                                                                char* name, std::uint32_t size,
                                                                float* percent, bool* achieved) {
    refuses("SteamAPI_ISteamUserStats_GetNextMostAchievedAchievementInfo");
    // Resumes after the position returned last. A refusal of this entry point is counted but does
    // not stop the walk.
    return mostAchieved(previous + 1, name, size, percent, achieved);
}

bool SteamAPI_ISteamUserStats_GetAchievementAchievedPercent(ISteamUserStats*, const char* name,
                                                            float* percent) {
    if (refuses("SteamAPI_ISteamUserStats_GetAchievementAchievedPercent") ||
        !client.achievements.count(name)) {
        return false;
    }
    *percent = 50.0f;
    return true;
}

SteamAPICall_t SteamAPI_ISteamUserStats_GetNumberOfCurrentPlayers(ISteamUserStats*) {
    if (refuses("SteamAPI_ISteamUserStats_GetNumberOfCurrentPlayers")) {
        return 0;
    }
    SteamAPICall_t call = newCall();
    post(k_iSteamUserStatsCallbacks + 7, NumberOfCurrentPlayers_t{1, 3}, call);
    return call;
}

// Leaderboards: a board ranks its rows by score in its sort direction, ties in the order the
// rows came; a download answer keeps a copy of the rows it names.

namespace {
// Turns a handle into its board, or null if there is none: with two boards, 0x100 and 0x101 are
// valid. The lower bound is tested first so that the subtraction cannot wrap round. The pointer
// leads into the vector and must not be kept across a leaderboard line, which may move the boards.
Board* boardOf(SteamLeaderboard_t handle) {
    if (handle < kFirstBoard || handle - kFirstBoard >= client.boards.size()) {
        return nullptr;
    }
    return &client.boards[static_cast<std::size_t>(handle - kFirstBoard)];
}

// Computes the ranking anew on each call, on a copy, because the board itself must keep the
// arrival order that settles ties. In a descending board with scores 50, 70, 70 the second row
// gets rank 1, the third rank 2 and the first rank 3: equal scores do not share a rank.
std::vector<RankedRow> ranked(const Board& board) {
    std::vector<BoardRow> rows = board.rows;
    std::stable_sort(rows.begin(), rows.end(), [&board](const BoardRow& a, const BoardRow& b) {
        return board.sort == k_ELeaderboardSortMethodAscending ? a.score < b.score
                                                               : a.score > b.score;
    });
    std::vector<RankedRow> ranks;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ranks.push_back({static_cast<int>(i) + 1, rows[i]});
    }
    return ranks;
}

// The user's place from 1, or 0 without a row. It sorts the whole board for the answer, so callers
// fetch it once and not for each row.
int rankOf(const Board& board, CSteamID user) {
    for (const RankedRow& row : ranked(board)) {
        if (row.row.user == user) {
            return row.rank;
        }
    }
    return 0;
}

// Common end of both downloads: filters the ranking, stores the chosen rows under a new entries
// handle and queues the result that names it. Rows keep their rank on the full board, so a friends
// list may read 2, 5, 9. An empty choice is still answered, with a count of 0.
SteamAPICall_t answerDownload(SteamLeaderboard_t handle, const Board& board,
                              const std::function<bool(const RankedRow&)>& keep) {
    std::vector<RankedRow> rows;
    for (const RankedRow& row : ranked(board)) {
        if (keep(row)) {
            rows.push_back(row);
        }
    }
    const SteamLeaderboardEntries_t entries = client.nextDownload++;
    // Taken before the rows are moved into the table, since the moved-from vector can no longer be
    // relied on for its size.
    const int count = static_cast<int>(rows.size());
    client.downloads[entries] = std::move(rows);
    SteamAPICall_t call = newCall();
    post(k_iSteamUserStatsCallbacks + 5, LeaderboardScoresDownloaded_t{handle, entries, count},
         call);
    return call;
}

// A friends download includes the signed-in user, who is not on the friends list.
bool friendOrSelf(CSteamID id) {
    return id == client.user || std::any_of(client.friends.begin(), client.friends.end(),
                                            [id](const Friend& f) { return f.id == id; });
}
} // namespace

SteamAPICall_t SteamAPI_ISteamUserStats_FindLeaderboard(ISteamUserStats*, const char* name) {
    if (refuses("SteamAPI_ISteamUserStats_FindLeaderboard")) {
        return 0;
    }
    LeaderboardFindResult_t found{0, 0};
    // Walks all boards without stopping, so if two share a name the later one is found. If none
    // matches, the result is still sent, with handle 0 and the found flag 0.
    for (std::size_t i = 0; i < client.boards.size(); ++i) {
        if (client.boards[i].name == name) {
            found = {kFirstBoard + i, 1};
        }
    }
    SteamAPICall_t call = newCall();
    post(k_iSteamUserStatsCallbacks + 4, found, call);
    return call;
}

const char* SteamAPI_ISteamUserStats_GetLeaderboardName(ISteamUserStats*,
                                                        SteamLeaderboard_t handle) {
    refuses("SteamAPI_ISteamUserStats_GetLeaderboardName");
    const Board* board = boardOf(handle);
    return board ? board->name.c_str() : nullptr;
}

int SteamAPI_ISteamUserStats_GetLeaderboardEntryCount(ISteamUserStats*, SteamLeaderboard_t handle) {
    const Board* board = boardOf(handle);
    return board ? static_cast<int>(board->rows.size()) : 0;
}

int SteamAPI_ISteamUserStats_GetLeaderboardSortMethod(ISteamUserStats*, SteamLeaderboard_t handle) {
    const Board* board = boardOf(handle);
    return board ? board->sort : k_ELeaderboardSortMethodNone;
}

int SteamAPI_ISteamUserStats_GetLeaderboardDisplayType(ISteamUserStats*,
                                                       SteamLeaderboard_t handle) {
    const Board* board = boardOf(handle);
    return board ? board->display : k_ELeaderboardDisplayTypeNone;
}

// Counted as "download <request> <start> <end>".
SteamAPICall_t SteamAPI_ISteamUserStats_DownloadLeaderboardEntries(ISteamUserStats*,
                                                                   SteamLeaderboard_t handle,
                                                                   int request, int start,
                                                                   int end) {
    client.calls["download " + std::to_string(request) + " " + std::to_string(start) + " " +
                 std::to_string(end)]++;
    const Board* board = boardOf(handle);
    if (refuses("SteamAPI_ISteamUserStats_DownloadLeaderboardEntries") || !board) {
        return 0;
    }
    // Looked up once, outside the filter. The filter may refer to local variables because
    // answerDownload finishes with it before it returns.
    const int own = rankOf(*board, client.user);
    return answerDownload(handle, *board, [&](const RankedRow& row) {
        switch (request) {
        case k_ELeaderboardDataRequestGlobal:
            return row.rank >= start && row.rank <= end;
        case k_ELeaderboardDataRequestGlobalAroundUser:
            // Start and end are offsets from the user's own rank here: for rank 5, -2 and 2 select
            // ranks 3 to 7. Offsets that reach above rank 1 simply match fewer rows. A user who is
            // not on the board gets an empty answer.
            return own != 0 && row.rank >= own + start && row.rank <= own + end;
        case k_ELeaderboardDataRequestFriends:
            // The friends request ignores start and end and takes each matching row.
            return friendOrSelf(row.row.user);
        default:
            return false;
        }
    });
}

// Counted as "download users <count> <first id> <last id>", the ids in hexadecimal.
SteamAPICall_t SteamAPI_ISteamUserStats_DownloadLeaderboardEntriesForUsers(
    ISteamUserStats*, SteamLeaderboard_t handle, CSteamID* users, int count) {
    std::ostringstream seen;
    // The first and last id are read straight from the array, so the count has to be at least 1.
    seen << "download users " << count << std::hex << " " << users[0] << " " << users[count - 1];
    client.calls[seen.str()]++;
    const Board* board = boardOf(handle);
    if (refuses("SteamAPI_ISteamUserStats_DownloadLeaderboardEntriesForUsers") || !board) {
        return 0;
    }
    // The answer comes in rank order, not in the order of the ids passed in. Ids without a row are
    // left out, so the result may hold fewer rows than were asked for.
    return answerDownload(handle, *board, [&](const RankedRow& row) {
        return std::find(users, users + count, row.row.user) != users + count;
    });
}

bool SteamAPI_ISteamUserStats_GetDownloadedLeaderboardEntry(ISteamUserStats*,
                                                            SteamLeaderboardEntries_t entries,
                                                            int index, LeaderboardEntry_t* entry,
                                                            std::int32_t* details, int detailsMax) {
    auto found = client.downloads.find(entries);
    if (found == client.downloads.end() || index < 0 ||
        index >= static_cast<int>(found->second.size())) {
        return false;
    }
    const RankedRow& row = found->second[static_cast<std::size_t>(index)];
    // The row still counts in the download's total but cannot be read, so a caller meets a failure
    // in the middle of a list. The mark applies to the rank on the full board, not to the index
    // within the download.
    if (client.unreadableRanks.count(row.rank)) {
        return false;
    }
    // The entry reports the full number of details even when the caller's buffer is smaller: with
    // 5 details and room for 3, it says 5 and 3 are copied.
    const int count = static_cast<int>(row.row.details.size());
    *entry = {row.row.user, row.rank, row.row.score, count, row.row.ugc};
    std::copy_n(row.row.details.begin(), std::min(count, detailsMax), details);
    return true;
}

// Counted as "upload <method> <score> <count> <null|buffer>".
SteamAPICall_t SteamAPI_ISteamUserStats_UploadLeaderboardScore(ISteamUserStats*,
                                                               SteamLeaderboard_t handle,
                                                               int method, std::int32_t score,
                                                               const std::int32_t* details,
                                                               int count) {
    client.calls["upload " + std::to_string(method) + " " + std::to_string(score) + " " +
                 std::to_string(count) + (details ? " buffer" : " null")]++;
    Board* board = boardOf(handle);
    if (refuses("SteamAPI_ISteamUserStats_UploadLeaderboardScore") || !board) {
        return 0;
    }
    // Has to be read before the row changes, as the result reports the rank before and after the
    // upload.
    const int previous = rankOf(*board, client.user);
    auto own = std::find_if(board->rows.begin(), board->rows.end(),
                            [](const BoardRow& row) { return row.user == client.user; });
    // A first score counts as better whatever its value. An equal score does not, so under the
    // keep-best method repeating a score changes nothing.
    const bool better = own == board->rows.end() ||
                        (board->sort == k_ELeaderboardSortMethodAscending ? score < own->score
                                                                          : score > own->score);
    // The force method replaces even a better score. A method that is neither of the two leaves
    // the board alone, and the result then reports no change.
    const bool changed = method == k_ELeaderboardUploadScoreMethodForceUpdate ||
                         (method == k_ELeaderboardUploadScoreMethodKeepBest && better);
    if (changed) {
        // Details may be null if the count is 0, since that makes an empty range. The new row has
        // no attached content, so a replaced score loses what was attached to the old one. An
        // existing row is overwritten in place and keeps its arrival position for ties.
        BoardRow row{client.user, score, {details, details + count}, 0};
        if (own == board->rows.end()) {
            board->rows.push_back(row);
        } else {
            *own = row;
        }
    }
    // The rank in here is computed after the change. The score is the one uploaded, even if the
    // board kept the old one.
    LeaderboardScoreUploaded_t uploaded{
        1,       handle, score, static_cast<std::uint8_t>(changed), rankOf(*board, client.user),
        previous};
    SteamAPICall_t call = newCall();
    post(k_iSteamUserStatsCallbacks + 6, uploaded, call);
    return call;
}

// Content of handle 0 is not found.
SteamAPICall_t SteamAPI_ISteamUserStats_AttachLeaderboardUGC(ISteamUserStats*,
                                                             SteamLeaderboard_t handle,
                                                             UGCHandle_t ugc) {
    Board* board = boardOf(handle);
    if (refuses("SteamAPI_ISteamUserStats_AttachLeaderboardUGC") || !board) {
        return 0;
    }
    // Content is attached to the user's existing row, so the score has to be uploaded first.
    // Handle 0 leaves the row as it is and is answered with the not-found result.
    for (BoardRow& row : board->rows) {
        if (row.user == client.user && ugc != 0) {
            row.ugc = ugc;
        }
    }
    SteamAPICall_t call = newCall();
    post(k_iSteamUserStatsCallbacks + 11,
         LeaderboardUGCSet_t{ugc != 0 ? k_EResultOK : k_EResultFileNotFound, handle}, call);
    return call;
}

// Utilities.

AppId_t SteamAPI_ISteamUtils_GetAppID(ISteamUtils*) {
    return client.app;
}

std::uint32_t SteamAPI_ISteamUtils_GetSecondsSinceAppActive(ISteamUtils*) {
    refuses("SteamAPI_ISteamUtils_GetSecondsSinceAppActive");
    return 5;
}

const char* SteamAPI_ISteamUtils_GetIPCountry(ISteamUtils*) {
    refuses("SteamAPI_ISteamUtils_GetIPCountry");
    return "CH";
}

const char* SteamAPI_ISteamUtils_GetSteamUILanguage(ISteamUtils*) {
    refuses("SteamAPI_ISteamUtils_GetSteamUILanguage");
    return "english";
}

int SteamAPI_ISteamUtils_GetConnectedUniverse(ISteamUtils*) {
    refuses("SteamAPI_ISteamUtils_GetConnectedUniverse");
    // The universe is the top byte of the 64-bit user id: an id that begins 0x01 in its
    // sixteen-digit form gives 1.
    return static_cast<int>(client.user >> 56);
}

bool SteamAPI_ISteamUtils_GetImageSize(ISteamUtils*, int image, std::uint32_t* width,
                                       std::uint32_t* height) {
    auto found = client.images.find(image);
    if (refuses("SteamAPI_ISteamUtils_GetImageSize") || found == client.images.end()) {
        return false;
    }
    *width = found->second.first;
    *height = found->second.second;
    return true;
}

// Needs four bytes per pixel: a 2 by 2 image takes at least 16. The product is formed in 64 bits
// so that large dimensions cannot overflow. Too small a buffer is left untouched.
bool SteamAPI_ISteamUtils_GetImageRGBA(ISteamUtils*, int image, std::uint8_t* buffer, int size) {
    auto found = client.images.find(image);
    if (refuses("SteamAPI_ISteamUtils_GetImageRGBA") || found == client.images.end() ||
        static_cast<std::uint64_t>(size) <
            std::uint64_t{found->second.first} * found->second.second * 4) {
        return false;
    }
    for (int i = 0; i < size; ++i) {
        // All pixels are equal: the low byte of the handle for the three colours and 255 for
        // alpha. Image 7 therefore reads 7, 7, 7, 255 throughout, which shows the test which image
        // was fetched. The fill runs to the end of the given buffer.
        buffer[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : image);
    }
    return true;
}

void SteamAPI_ISteamUtils_SetOverlayNotificationPosition(ISteamUtils*, int position) {
    client.calls["position " + std::to_string(position)]++;
}

void SteamAPI_ISteamUtils_SetWarningMessageHook(ISteamUtils*, void (*hook)(int, const char*)) {
    refuses("SteamAPI_ISteamUtils_SetWarningMessageHook");
    // Calls the hook at once, before this function returns, so a binding has to be ready for the
    // message while it is still installing the hook. The hook must not be null.
    hook(1, "stand-in client");
}

namespace {
// A call is pending while its result is in the queue. The pump empties the queue before it
// delivers, so from inside a handler the results of that same pump no longer count as pending.
bool callPending(SteamAPICall_t call) {
    return std::any_of(client.queue.begin(), client.queue.end(),
                       [call](const Pending& event) { return event.call == call; });
}
} // namespace

bool SteamAPI_ISteamUtils_IsAPICallCompleted(ISteamUtils*, SteamAPICall_t call, bool* failed) {
    refuses("SteamAPI_ISteamUtils_IsAPICallCompleted");
    // A handle that was never given out is not complete, and neither is one whose result still
    // waits. In both cases the failed flag is not written.
    if (call >= client.nextCall || callPending(call)) {
        return false;
    }
    *failed = client.failedCalls.count(call) > 0;
    return true;
}

int SteamAPI_ISteamUtils_GetAPICallFailureReason(ISteamUtils*, SteamAPICall_t call) {
    return client.failedCalls.count(call) ? k_ESteamAPICallFailureNetworkFailure
                                          : k_ESteamAPICallFailureNone;
}

// Has the same conditions as IsAPICallCompleted, but fills the caller's buffer with zeros. The
// real payload of a result travels through the pump to the registered object.
bool SteamAPI_ISteamUtils_GetAPICallResult(ISteamUtils*, SteamAPICall_t call, void* result,
                                           int size, int, bool* failed) {
    refuses("SteamAPI_ISteamUtils_GetAPICallResult");
    if (call >= client.nextCall || callPending(call)) {
        return false;
    }
    *failed = client.failedCalls.count(call) > 0;
    std::memset(result, 0, static_cast<std::size_t>(size));
    return true;
}

// Adds up all counters, the descriptive ones included: one accepted leaderboard download raises
// the sum by 2, once for its argument text and once for its name. This call itself is not counted.
std::uint32_t SteamAPI_ISteamUtils_GetIPCCallCount(ISteamUtils*) {
    std::uint32_t count = 0;
    for (const auto& [entry, n] : client.calls) {
        count += static_cast<std::uint32_t>(n);
    }
    return count;
}

// Remote storage.

bool SteamAPI_ISteamRemoteStorage_IsCloudEnabledForAccount(ISteamRemoteStorage*) {
    return !refuses("SteamAPI_ISteamRemoteStorage_IsCloudEnabledForAccount");
}

bool SteamAPI_ISteamRemoteStorage_IsCloudEnabledForApp(ISteamRemoteStorage*) {
    return !refuses("SteamAPI_ISteamRemoteStorage_IsCloudEnabledForApp");
}

// Counted under a text that tells on from off. No setting changes, so the two queries above answer
// as before.
void SteamAPI_ISteamRemoteStorage_SetCloudEnabledForApp(ISteamRemoteStorage*, bool on) {
    client.calls[on ? "cloud on" : "cloud off"]++;
}

bool SteamAPI_ISteamRemoteStorage_GetQuota(ISteamRemoteStorage*, std::uint64_t* total,
                                           std::uint64_t* available) {
    if (refuses("SteamAPI_ISteamRemoteStorage_GetQuota")) {
        return false;
    }
    *total = 0x1'0000'0000ull;
    *available = 0xFFFF'FFFF'0000ull;
    return true;
}

// A shared file's handle is its place in the listing plus 0x9000; sharing an unknown name fails.
SteamAPICall_t SteamAPI_ISteamRemoteStorage_FileShare(ISteamRemoteStorage*, const char* name) {
    if (refuses("SteamAPI_ISteamRemoteStorage_FileShare")) {
        return 0;
    }
    SteamAPICall_t call = newCall();
    RemoteStorageFileShareResult_t result{k_EResultFileNotFound, 0, {}};
    // The name is echoed whether or not the file exists, cut to the buffer if it is too long.
    std::snprintf(result.m_rgchFilename, sizeof(result.m_rgchFilename), "%s", name);
    auto file = std::find_if(client.files.begin(), client.files.end(),
                             [name](const RemoteFile& f) { return f.name == name; });
    if (file != client.files.end()) {
        result.m_eResult = k_EResultOK;
        // The third file of the listing gets 0x9002. If two files share a name, the first one is
        // meant.
        result.m_hFile = 0x9000 + static_cast<UGCHandle_t>(file - client.files.begin());
    }
    post(k_iClientRemoteStorageCallbacks + 7, result, call);
    return call;
}

std::int32_t SteamAPI_ISteamRemoteStorage_GetFileCount(ISteamRemoteStorage*) {
    refuses("SteamAPI_ISteamRemoteStorage_GetFileCount");
    return static_cast<std::int32_t>(client.files.size());
}

// A file named "-" stands for an index the client cannot name.
const char* SteamAPI_ISteamRemoteStorage_GetFileNameAndSize(ISteamRemoteStorage*, int index,
                                                            std::int32_t* size) {
    refuses("SteamAPI_ISteamRemoteStorage_GetFileNameAndSize");
    if (index < 0 || index >= static_cast<int>(client.files.size())) {
        return nullptr;
    }
    const RemoteFile& file = client.files[static_cast<std::size_t>(index)];
    // The index is within the count, yet null comes back and the size is not written. A caller
    // that walks the listing has to cope with such a gap.
    if (file.name == "-") {
        return nullptr;
    }
    *size = file.size;
    return file.name.c_str();
}

std::int64_t SteamAPI_ISteamRemoteStorage_GetFileTimestamp(ISteamRemoteStorage*, const char* name) {
    for (const RemoteFile& file : client.files) {
        if (file.name == name) {
            return file.time;
        }
    }
    return 0;
}

// User-generated content: every query finds the same items; item i has id 1000 + i.

namespace {
// Opens a query under a new handle; the caller passes its own entry point name for counting and
// refusing. The handle stays open until it is released, whether or not the query is ever sent.
UGCQueryHandle_t newQuery(const char* entry) {
    if (refuses(entry)) {
        return k_UGCQueryHandleInvalid;
    }
    client.queries.insert(client.nextQuery);
    return client.nextQuery++;
}

// The shared check of the result readers: the query must still be open and the index below the
// item count. Reading after a release therefore fails. It does not ask whether the query was sent.
bool itemOf(UGCQueryHandle_t query, std::uint32_t index) {
    return client.queries.count(query) && index < client.ugcItems;
}
} // namespace

UGCQueryHandle_t SteamAPI_ISteamUGC_CreateQueryUserUGCRequest(ISteamUGC*, AccountID_t, int list,
                                                              int matching, int sort, AppId_t,
                                                              AppId_t, std::uint32_t page) {
    // Lists, matching, sort and page go into the counter's key, so a test can check the arguments.
    // The account and application ids are not recorded. This count is made even if the query is
    // then refused.
    client.calls["user query " + std::to_string(list) + " " + std::to_string(matching) + " " +
                 std::to_string(sort) + " page " + std::to_string(page)]++;
    return newQuery("SteamAPI_ISteamUGC_CreateQueryUserUGCRequest");
}

UGCQueryHandle_t SteamAPI_ISteamUGC_CreateQueryAllUGCRequest(ISteamUGC*, int query, int matching,
                                                             AppId_t creator, AppId_t,
                                                             std::uint32_t page) {
    client.calls["all query " + std::to_string(query) + " " + std::to_string(matching)]++;
    client.calls["all query app " + std::to_string(creator) + " page " + std::to_string(page)]++;
    return newQuery("SteamAPI_ISteamUGC_CreateQueryAllUGCRequest");
}

UGCQueryHandle_t SteamAPI_ISteamUGC_CreateQueryUGCDetailsRequest(ISteamUGC*, PublishedFileId_t*,
                                                                 std::uint32_t count) {
    client.calls["details query " + std::to_string(count)]++;
    return newQuery("SteamAPI_ISteamUGC_CreateQueryUGCDetailsRequest");
}

// Sending leaves the query open, because the items are read through the same handle once the
// result has come. Both counts in the result are the configured number of items, so one page holds
// them all.
SteamAPICall_t SteamAPI_ISteamUGC_SendQueryUGCRequest(ISteamUGC*, UGCQueryHandle_t query) {
    if (refuses("SteamAPI_ISteamUGC_SendQueryUGCRequest") || !client.queries.count(query)) {
        return 0;
    }
    SteamAPICall_t call = newCall();
    post(k_iClientUGCCallbacks + 1,
         SteamUGCQueryCompleted_t{query, k_EResultOK, client.ugcItems, client.ugcItems, false},
         call);
    return call;
}

bool SteamAPI_ISteamUGC_ReleaseQueryUGCRequest(ISteamUGC*, UGCQueryHandle_t query) {
    // Counted directly and not through refuses, so a refuse line has no effect here. A second
    // release of the same handle returns false.
    ++client.calls["SteamAPI_ISteamUGC_ReleaseQueryUGCRequest"];
    return client.queries.erase(query) > 0;
}

bool SteamAPI_ISteamUGC_GetQueryUGCResult(ISteamUGC*, UGCQueryHandle_t query, std::uint32_t index,
                                          SteamUGCDetails_t* details) {
    if (!itemOf(query, index)) {
        return false;
    }
    *details = SteamUGCDetails_t{};
    details->m_nPublishedFileId = 1000 + index;
    details->m_eResult = k_EResultOK;
    std::snprintf(details->m_rgchTitle, sizeof(details->m_rgchTitle), "item %u", index);
    return true;
}

bool SteamAPI_ISteamUGC_GetQueryUGCPreviewURL(ISteamUGC*, UGCQueryHandle_t query,
                                              std::uint32_t index, char* url, std::uint32_t size) {
    if (!itemOf(query, index)) {
        return false;
    }
    std::snprintf(url, size, "https://standin.invalid/%u.png", index);
    return true;
}

bool SteamAPI_ISteamUGC_GetQueryUGCMetadata(ISteamUGC*, UGCQueryHandle_t query, std::uint32_t index,
                                            char* text, std::uint32_t size) {
    if (!itemOf(query, index)) {
        return false;
    }
    std::snprintf(text, size, "metadata of %u", index);
    return true;
}

bool SteamAPI_ISteamUGC_GetQueryUGCStatistic(ISteamUGC*, UGCQueryHandle_t query,
                                             std::uint32_t index, int statistic,
                                             std::uint64_t* value) {
    if (!itemOf(query, index)) {
        return false;
    }
    *value = 0x1'0000'0000ull * (index + 1) + static_cast<std::uint64_t>(statistic);
    return true;
}

std::uint32_t SteamAPI_ISteamUGC_GetQueryUGCNumKeyValueTags(ISteamUGC*, UGCQueryHandle_t query,
                                                            std::uint32_t index) {
    return itemOf(query, index) ? client.ugcTags : 0;
}

// Tag 1 is one the client refuses.
bool SteamAPI_ISteamUGC_GetQueryUGCKeyValueTag(ISteamUGC*, UGCQueryHandle_t query,
                                               std::uint32_t index, std::uint32_t tag, char* key,
                                               std::uint32_t keySize, char* value,
                                               std::uint32_t valueSize) {
    // With three tags the count function says 3, but only tags 0 and 2 can be read. A caller has
    // to skip the failing one and go on.
    if (!itemOf(query, index) || tag >= client.ugcTags || tag == 1) {
        return false;
    }
    std::snprintf(key, keySize, "key%u", tag);
    std::snprintf(value, valueSize, "value%u", tag);
    return true;
}

// Defines a query option that takes one value. The value is ignored; the option succeeds for an
// open query and is counted, so tests see that it was set but not what to. An option with more
// parameters, like the key-value one below, has to be written by hand.
#define STANDIN_OPTION(Name, Type)                                                                 \
    bool SteamAPI_ISteamUGC_##Name(ISteamUGC*, UGCQueryHandle_t query, Type) {                     \
        return !refuses("SteamAPI_ISteamUGC_" #Name) && client.queries.count(query) > 0;           \
    }
STANDIN_OPTION(AddRequiredTag, const char*)
STANDIN_OPTION(AddExcludedTag, const char*)
STANDIN_OPTION(SetReturnOnlyIDs, bool)
STANDIN_OPTION(SetReturnKeyValueTags, bool)
STANDIN_OPTION(SetReturnLongDescription, bool)
STANDIN_OPTION(SetReturnMetadata, bool)
STANDIN_OPTION(SetReturnChildren, bool)
STANDIN_OPTION(SetReturnAdditionalPreviews, bool)
STANDIN_OPTION(SetReturnTotalOnly, bool)
STANDIN_OPTION(SetReturnPlaytimeStats, std::uint32_t)
STANDIN_OPTION(SetLanguage, const char*)
STANDIN_OPTION(SetAllowCachedResponse, std::uint32_t)
STANDIN_OPTION(SetCloudFileNameFilter, const char*)
STANDIN_OPTION(SetMatchAnyTag, bool)
STANDIN_OPTION(SetSearchText, const char*)
STANDIN_OPTION(SetRankedByTrendDays, std::uint32_t)
#undef STANDIN_OPTION

bool SteamAPI_ISteamUGC_AddRequiredKeyValueTag(ISteamUGC*, UGCQueryHandle_t query, const char*,
                                               const char*) {
    return !refuses("SteamAPI_ISteamUGC_AddRequiredKeyValueTag") && client.queries.count(query);
}

// What tests use to drive the stand-in beyond the state file.

// Queues a broadcast event for the next pump.
void StandIn_Post(int callback, const void* payload, int size) {
    // Goes into the queue directly and not through post, so an event from a test arrives even in
    // silent mode. The bytes are copied, so the caller may free the payload at once.
    const auto* bytes = static_cast<const unsigned char*>(payload);
    client.queue.push_back({callback, {bytes, bytes + static_cast<std::size_t>(size)}, 0, false});
}

// Queues the result of a call for the next pump.
void StandIn_PostCallResult(SteamAPICall_t call, int callback, const void* payload, int size,
                            bool failed) {
    const auto* bytes = static_cast<const unsigned char*>(payload);
    client.queue.push_back(
        {callback, {bytes, bytes + static_cast<std::size_t>(size)}, call, failed});
    if (failed) {
        // Recorded right away, but the polling functions look at the queue first, so the failure
        // shows there only after the pump has taken the event.
        client.failedCalls.insert(call);
    }
}

// Applies one line of the state-file form now.
void StandIn_Apply(const char* line) {
    // Adds to the current state without a reset. The switches loggedoff, nostats and silent have
    // no opposite line, so once applied they hold until the next SteamAPI_Init.
    applyLine(line);
}

// Stops refusing an entry point.
void StandIn_Accept(const char* entry) {
    // The counterpart of a refuse line. Calls counted while the entry point refused stay counted.
    client.refused.erase(entry);
}

// How often an entry point was called since SteamAPI_Init.
int StandIn_Calls(const char* entry) {
    // Looks the key up without creating it, so asking does not add a counter. The descriptive keys
    // work here too, for example "upload 1 500 0 null". A key never counted gives 0.
    auto found = client.calls.find(entry);
    return found == client.calls.end() ? 0 : found->second;
}

// How many callback objects are registered: broadcasts, or call results.
int StandIn_Registered(bool callResults) {
    // Call results leave their table on delivery, so that number falls as answers arrive, while
    // broadcast objects stay until they are unregistered or the library shuts down.
    return static_cast<int>(callResults ? client.callResults.size() : client.broadcasts.size());
}

// A new call handle whose result nothing will post unless the test does.
SteamAPICall_t StandIn_NewCall() {
    // Meant to be paired with StandIn_PostCallResult: the test registers an object for this
    // handle, posts the result itself and runs the pump.
    return newCall();
}

} // extern "C"
