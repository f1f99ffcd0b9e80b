#pragma once

// Callback dispatch: the event map, the listener registry and the two kinds of callback objects
// that the client library calls from inside its pump.
//
// One native callback object per broadcast event id, whatever the number of listener objects;
// one call-result object per (event, call handle), dropped after its one delivery. Handlers run
// inside the pump and may register or remove listeners; a callback object that is let go of is
// unregistered at once and freed only by `collect`, once no library call into it is running.

#include "utils/avatar/vaporbind/lib.hpp"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace marbellow::vaporbind {

struct EventInfo {
    std::string_view name;
    int id;
    int payloadSize;
};

// The 23 client events in their table order.
std::span<const EventInfo> eventMap();
// The event of that name, or null.
const EventInfo* findEvent(std::string_view name);

// A handler gets the event's payload record (read as that event's type) and the failure flag,
// which is false for every broadcast.
using Handler = std::function<void(const void* payload, bool failed)>;
// Any non-null address; usually the object whose handlers they are.
using ListenerKey = const void*;

class Listeners;

// A broadcast callback object; the native record comes first, so the library's pointer to it
// is the object's address.
struct CCallback {
    native::CCallbackBase record;
    Listeners* owner;

    CCallback(Listeners& listeners, int callbackID, int payloadSize);
    ~CCallback();
    CCallback(const CCallback&) = delete;
    CCallback& operator=(const CCallback&) = delete;

    void registerEvent(int callbackID, int payloadSize);
    void unregister();
};

// The callback object for the result of one asynchronous call.
struct CCallResult {
    native::CCallResultRecord record;
    Listeners* owner;

    CCallResult(Listeners& listeners, int callbackID, int payloadSize);
    ~CCallResult();
    CCallResult(const CCallResult&) = delete;
    CCallResult& operator=(const CCallResult&) = delete;

    bool isActive() const { return record.m_hAPICall != 0; }
    // Leaves the previous handle first; a handle of 0 leaves the object inactive.
    void registerCall(native::SteamAPICall_t call);
    void unregister();
};

class Listeners {
  public:
    explicit Listeners(const Api& api) : m_api(api) {}
    // Every callback object is unregistered from the library.
    ~Listeners();
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    void registerListener(std::string_view eventName, ListenerKey obj, Handler func);
    void registerCallListener(std::string_view eventName, native::SteamAPICall_t call,
                              ListenerKey obj, Handler func);
    // Removes every handler of `obj` for the broadcast event.
    void unregisterListener(std::string_view eventName, ListenerKey obj);
    // Delivers one event (no call handle) or one call result, from the dispatch tables.
    void notifyListeners(int eventID, void* payload, bool failure,
                         std::optional<native::SteamAPICall_t> call);
    // Frees the callback objects let go of, unless a library call into one may be running.
    void collect();

    const Api& api() const { return m_api; }

  private:
    using Key = std::pair<int, native::SteamAPICall_t>;
    using Object = std::variant<std::unique_ptr<CCallback>, std::unique_ptr<CCallResult>>;
    struct Entry {
        Object callbackObj;
        std::vector<std::pair<ListenerKey, std::vector<Handler>>> listeners;
    };

    Entry& entryFor(std::string_view eventName, ListenerKey obj, const Handler& func,
                    native::SteamAPICall_t call);
    void release(Object object);

    const Api& m_api;
    std::map<Key, Entry> m_entries;
    std::vector<Object> m_released;
    int m_depth = 0;
};

} // namespace marbellow::vaporbind
