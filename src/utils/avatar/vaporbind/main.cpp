/*
 * Carries the portal calls over to the binding and its signed-in user. Connecting starts the
 * library, makes the user and then registers five handlers under one shared key address; `update`
 * pumps the callbacks, and those handlers log client events or set the binding's overlay flag. The
 * user pointer doubles as the online state: while it is null, stat calls of a known type answer
 * with false or an empty value. Disconnecting undoes this in reverse: handlers, then user, then
 * library.
 */
#include "utils/avatar/vaporbind/main.hpp"

#include "utils/avatar/vaporbind/results.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow::avatar {

namespace {

using namespace vaporbind;
using namespace vaporbind::native;

// Must name the same events that `connect` registers, since removal walks this list. An event
// registered there but absent here would keep its handler, and the overlay handler holds a raw
// `this`.
constexpr const char* kEvents[] = {"SteamServersConnected", "SteamServerConnectFailure",
                                   "SteamServersDisconnected", "GameOverlayActivated",
                                   "SteamShutdown"};

template <typename Payload>
const Payload& as(const void* payload) {
    // Nothing checks the type here, so the caller must name the record that belongs to its event.
    return *static_cast<const Payload*>(payload);
}

// Null, NaN and infinity become 0. The clamp comes before the cast because converting an
// out-of-range double is undefined; 3e9 gives 2147483647 and -2.7 gives -2.
std::int32_t wholeNumber(const Value& value) {
    const double* number = value.number();
    double held = number && std::isfinite(*number) ? *number : 0;
    return static_cast<std::int32_t>(std::clamp(held, -2147483648.0, 2147483647.0));
}

void checkType(std::string_view type) {
    if (type != "bool" && type != "int" && type != "float") {
        throw GameError("unknown stat type " + std::string(type));
    }
}

} // namespace

SteamPortal::SteamPortal(std::unique_ptr<Vaporbind> binding) : m_binding(std::move(binding)) {}

SteamPortal::~SteamPortal() {
    removeHandlers();
    m_user.reset();
}

void SteamPortal::connect() {
    // Only a failed start is swallowed; a `GameError` from making the user further down leaves the
    // method.
    try {
        m_binding->init();
    } catch (const GameError&) {
        log("Failed to initialize Steam API, Steam integration will not be available");
        return;
    }
    m_user = m_binding->localUser();
    Listeners& listeners = m_binding->listeners();
    listeners.registerListener("SteamServersConnected", &m_eventKey, [](const void*, bool) {});
    listeners.registerListener("SteamServerConnectFailure", &m_eventKey,
                               [](const void* payload, bool) {
                                   const auto& failure = as<SteamServerConnectFailure_t>(payload);
                                   log(std::string("client connect attept failed, reason:") +
                                       std::string(getError(failure.m_eResult)));
                                   log(failure.m_bStillRetrying ? "will retry" : "giving up");
                               });
    listeners.registerListener(
        "SteamServersDisconnected", &m_eventKey, [](const void* payload, bool) {
            log(std::string("client disconnected, reason:") +
                std::string(getError(as<SteamServersDisconnected_t>(payload).m_eResult)));
        });
    listeners.registerListener(
        "GameOverlayActivated", &m_eventKey, [this](const void* payload, bool) {
            m_binding->overlayActive = as<GameOverlayActivated_t>(payload).m_bActive > 0;
        });
    listeners.registerListener("SteamShutdown", &m_eventKey,
                               [](const void*, bool) { log("steam shutdown"); });
}

void SteamPortal::removeHandlers() {
    for (const char* event : kEvents) {
        m_binding->listeners().unregisterListener(event, &m_eventKey);
    }
}

void SteamPortal::disconnect() {
    removeHandlers();
    if (m_user) {
        m_user->release();
        m_user.reset();
    }
    m_binding->shutdown();
}

void SteamPortal::update() {
    m_binding->SteamAPI_RunCallbacks();
}

// The null test comes first, so a portal without a user never asks the library.
bool SteamPortal::isConnected() {
    return m_user && m_binding->api().SteamAPI_IsSteamRunning() && m_user->isAuthenticated();
}

User SteamPortal::getUser() {
    if (!m_user) {
        return {"", ""};
    }
    return {m_user->getName(), m_user->getHexSteamID()};
}

bool SteamPortal::loadStats() {
    return m_user && m_user->loadStats();
}

bool SteamPortal::areStatsReady() {
    return m_user && m_user->statsLoaded();
}

bool SteamPortal::saveStats() {
    return m_user && m_user->storeStats();
}

// The type is checked even when offline, so a wrong type raises instead of returning false. With
// "bool", a falsy value returns false without touching the achievement.
bool SteamPortal::setStat(std::string_view type, std::string_view name, const Value& value) {
    checkType(type);
    if (!m_user) {
        return false;
    }
    if (type == "bool") {
        return truthy(value) && m_user->unlockAchievement(name);
    }
    if (type == "int") {
        return m_user->setStatInt(name, wholeNumber(value));
    }
    const double* number = value.number();
    return m_user->setStatFloat(name, number ? static_cast<float>(*number) : NAN);
}

Value SteamPortal::getStat(std::string_view type, std::string_view name) {
    checkType(type);
    if (!m_user) {
        return {};
    }
    if (type == "bool") {
        return Value(m_user->getAchievement(name));
    }
    if (type == "int") {
        // An absent stat gives an empty value, which keeps it distinct from a stored 0.
        std::optional<std::int32_t> value = m_user->getStatInt(name);
        return value ? Value(*value) : Value();
    }
    std::optional<float> value = m_user->getStatFloat(name);
    return value ? Value(static_cast<double>(*value)) : Value();
}

} // namespace marbellow::avatar
