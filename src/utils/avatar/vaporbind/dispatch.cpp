/*
 * Routes the Steam library's broadcasts and call results to handlers registered by event name. A
 * registration looks up the event's id and payload size, then finds or makes one native callback
 * object per pair of id and call handle, where handle 0 stands for broadcasts. The library calls
 * back through the function tables, which recover that object and pass the payload to its owner's
 * notifyListeners. A broadcast entry stays until its last listener leaves, whereas a call entry
 * goes with its first result. Objects taken out are unregistered at once but destroyed later, by
 * collect.
 */
#include "utils/avatar/vaporbind/dispatch.hpp"

#include "utils/pure/error.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace marbellow::vaporbind {

namespace {

using native::CCallbackBase;
using native::SteamAPICall_t;

// Each id is a group base plus an offset, and the size is that of the matching _t struct, so one
// row in the event list makes a name registrable.
constexpr std::array kEvents{
#define VAPORBIND_EVENT(name, base, offset)                                                        \
    EventInfo{#name, native::base + offset, static_cast<int>(sizeof(native::name##_t))},
    VAPORBIND_EVENTS(VAPORBIND_EVENT)
#undef VAPORBIND_EVENT
};

// The library hands back the address of the record it was given, so this cast holds only while the
// record is the first member of CCallback. callResultOf needs the same of CCallResult.
CCallback& broadcastOf(CCallbackBase* object) {
    return *reinterpret_cast<CCallback*>(object);
}

CCallResult& callResultOf(CCallbackBase* object) {
    return *reinterpret_cast<CCallResult*>(object);
}

int sizeOf(CCallbackBase* object) {
    return object->m_nCallbackParamSize;
}

// A broadcast ignores the failure flag and handle of the second slot.
const native::CCallbackVtbl kBroadcastTable{
    [](CCallbackBase* object, void* payload) {
        broadcastOf(object).owner->notifyListeners(object->m_iCallback, payload, false, {});
    },
    [](CCallbackBase* object, void* payload, bool, SteamAPICall_t) {
        broadcastOf(object).owner->notifyListeners(object->m_iCallback, payload, false, {});
    },
    sizeOf};

const native::CCallbackVtbl kCallResultTable{
    [](CCallbackBase* object, void* payload) {
        // This slot receives no handle, so the one stored at registration selects the entry.
        CCallResult& result = callResultOf(object);
        result.owner->notifyListeners(object->m_iCallback, payload, false,
                                      result.record.m_hAPICall);
    },
    [](CCallbackBase* object, void* payload, bool failure, SteamAPICall_t call) {
        CCallResult& result = callResultOf(object);
        // A result for some other call is dropped instead of ending this one.
        if (call == result.record.m_hAPICall) {
            result.owner->notifyListeners(object->m_iCallback, payload, failure, call);
        }
    },
    sizeOf};

} // namespace

std::span<const EventInfo> eventMap() {
    return kEvents;
}

// Gives null for an unknown name; otherwise the pointer leads into the constant table and stays
// valid for the whole run.
const EventInfo* findEvent(std::string_view name) {
    auto found = std::find_if(kEvents.begin(), kEvents.end(),
                              [name](const EventInfo& event) { return event.name == name; });
    return found == kEvents.end() ? nullptr : &*found;
}

CCallback::CCallback(Listeners& listeners, int callbackID, int payloadSize)
    : record{&kBroadcastTable, 0, 0, 0}, owner(&listeners) {
    registerEvent(callbackID, payloadSize);
}

CCallback::~CCallback() {
    unregister();
}

// Both arguments are checked before the old registration is dropped, so a bad one leaves it in
// place.
void CCallback::registerEvent(int callbackID, int payloadSize) {
    if (callbackID <= 0) {
        throw GameError("invalid argument #1, Steam event ID expected, got " +
                        std::to_string(callbackID));
    }
    if (payloadSize <= 0) {
        throw GameError("invalid argument #2 responseCType cannot be nil or empty");
    }
    unregister();
    // The record is complete before the library sees it, since sizeOf answers from it.
    record.m_nCallbackParamSize = payloadSize;
    record.m_iCallback = callbackID;
    owner->api().SteamAPI_RegisterCallback(&record, callbackID);
}

void CCallback::unregister() {
    if (record.m_nCallbackFlags & native::k_ECallbackFlagsRegistered) {
        owner->api().SteamAPI_UnregisterCallback(&record);
    }
}

CCallResult::CCallResult(Listeners& listeners, int callbackID, int payloadSize)
    : record{{&kCallResultTable, 0, callbackID, payloadSize}, 0}, owner(&listeners) {
    if (callbackID <= 0) {
        throw GameError("invalid argument #1, Steam event ID expected");
    }
    if (payloadSize <= 0) {
        throw GameError("invalid argument #2, valid ctype expected");
    }
}

CCallResult::~CCallResult() {
    unregister();
}

void CCallResult::registerCall(SteamAPICall_t call) {
    unregister();
    // Stored before registering, because the result slots compare against it or pass it on. A
    // handle of 0 just leaves the object idle.
    record.m_hAPICall = call;
    if (call != 0) {
        owner->api().SteamAPI_RegisterCallResult(&record.base, call);
    }
}

void CCallResult::unregister() {
    if (isActive()) {
        owner->api().SteamAPI_UnregisterCallResult(&record.base, record.m_hAPICall);
        record.m_hAPICall = 0;
    }
}

Listeners::~Listeners() {
    // Destroying the objects can call owner->api(), so they go here, while this registry is still
    // whole.
    m_entries.clear();
    m_released.clear();
}

Listeners::Entry& Listeners::entryFor(std::string_view eventName, ListenerKey obj,
                                      const Handler& func, SteamAPICall_t call) {
    if (eventName.empty()) {
        throw GameError("invalid argument #2, event name must be a string");
    }
    if (!obj) {
        throw GameError("invalid argument #3, listener object cannot be nil");
    }
    if (!func) {
        throw GameError("invalid argument #4, handler must be a function");
    }
    const EventInfo* event = findEvent(eventName);
    if (!event) {
        throw GameError("Invalid event name [" + std::string(eventName) + "]");
    }
    // With call 0 all listeners of an event share one entry; a call handle such as 77 gets an
    // entry of its own beside it.
    auto [at, made] = m_entries.try_emplace(Key{event->id, call});
    Entry& entry = at->second;
    if (made) {
        if (call == 0) {
            entry.callbackObj = std::make_unique<CCallback>(*this, event->id, event->payloadSize);
        } else {
            entry.callbackObj = std::make_unique<CCallResult>(*this, event->id, event->payloadSize);
        }
    }
    auto own = std::find_if(entry.listeners.begin(), entry.listeners.end(),
                            [obj](const auto& listener) { return listener.first == obj; });
    if (own == entry.listeners.end()) {
        entry.listeners.emplace_back(obj, std::vector<Handler>{func});
    } else {
        // Registering the same object again adds a handler rather than replacing one, and they run
        // in the order they were added.
        own->second.push_back(func);
    }
    return entry;
}

void Listeners::registerListener(std::string_view eventName, ListenerKey obj, Handler func) {
    entryFor(eventName, obj, func, 0);
}

void Listeners::registerCallListener(std::string_view eventName, SteamAPICall_t call,
                                     ListenerKey obj, Handler func) {
    if (call == 0) {
        throw GameError("invalid call ID");
    }
    Entry& entry = entryFor(eventName, obj, func, call);
    // A nonzero call made entryFor create a CCallResult, so this get finds the right type. It is
    // armed only now, with the handler already in the list. A second listener for the same call
    // registers the same handle again.
    std::get<std::unique_ptr<CCallResult>>(entry.callbackObj)->registerCall(call);
}

void Listeners::unregisterListener(std::string_view eventName, ListenerKey obj) {
    if (eventName.empty()) {
        throw GameError("invalid argument #1, event name must be a string");
    }
    if (!obj) {
        throw GameError("invalid argument #2, listener object cannot be nil");
    }
    const EventInfo* event = findEvent(eventName);
    if (!event) {
        throw GameError("Invalid event name [" + std::string(eventName) + "]");
    }
    // Key 0 reaches broadcasts only; listeners on a call stay until its result arrives.
    auto found = m_entries.find(Key{event->id, 0});
    if (found == m_entries.end()) {
        return;
    }
    std::erase_if(found->second.listeners,
                  [obj](const auto& listener) { return listener.first == obj; });
    if (found->second.listeners.empty()) {
        // Moved out before the erase, which would otherwise destroy an object whose callback may
        // be running right now.
        Object object = std::move(found->second.callbackObj);
        m_entries.erase(found);
        release(std::move(object));
    }
}

void Listeners::notifyListeners(int eventID, void* payload, bool failure,
                                std::optional<SteamAPICall_t> call) {
    if (eventID <= 0 || eventID >= native::k_iSteamCallbacksMax) {
        throw GameError("invalid argument #1, steam eventID out-of-range");
    }
    auto found = m_entries.find(Key{eventID, call.value_or(0)});
    if (found == m_entries.end()) {
        return;
    }
    // Handlers may change the registry: they run from a copy of the entry's lists.
    const auto listeners = found->second.listeners;
    // A call result comes once, so its entry goes before the handlers run. A broadcast passes no
    // call and keeps its entry.
    if (call) {
        Object object = std::move(found->second.callbackObj);
        m_entries.erase(found);
        release(std::move(object));
    }
    ++m_depth;
    try {
        for (const auto& [obj, handlers] : listeners) {
            for (const Handler& handler : handlers) {
                handler(payload, failure);
            }
        }
    } catch (...) {
        // Without this a raising handler would leave the depth above 0, and collect would never
        // free anything again.
        --m_depth;
        throw;
    }
    --m_depth;
}

// Unregistering stops further callbacks now, while the memory stays until collect because the
// library may still be inside this object's callback.
void Listeners::release(Object object) {
    std::visit([](auto& held) { held->unregister(); }, object);
    m_released.push_back(std::move(object));
}

void Listeners::collect() {
    // The depth counts nested notifications, so a collect made from a handler frees nothing and
    // the objects wait for a later one.
    if (m_depth == 0) {
        m_released.clear();
    }
}

} // namespace marbellow::vaporbind
