/*
 * Ties the loaded library to the listener registry and drives both through start, callback pump
 * and shutdown.
 */
#include "utils/avatar/vaporbind/vaporbind.hpp"

#include "utils/avatar/vaporbind/user.hpp"
#include "utils/pure/error.hpp"

#include <chrono>
#include <thread>

namespace marbellow::vaporbind {

std::unique_ptr<Vaporbind> Vaporbind::load(const std::string& folder, std::string& error) {
    std::unique_ptr<Lib> lib = Lib::load(folder, error);
    if (!lib) {
        return nullptr;
    }
    return std::unique_ptr<Vaporbind>(new Vaporbind(std::move(lib)));
}

// m_listeners gets the table through m_lib, since `lib` is already empty by then; this relies on
// m_lib being declared first in the class.
Vaporbind::Vaporbind(std::unique_ptr<Lib> lib)
    : SteamAPI_Sleep(
          [](int msecs) { std::this_thread::sleep_for(std::chrono::milliseconds(msecs)); }),
      m_lib(std::move(lib)), m_listeners(m_lib->api()) {}

Vaporbind::~Vaporbind() = default;

void Vaporbind::init() {
    if (!api().SteamAPI_Init()) {
        throw GameError("Failed to initialize Steam API. Is the Steam client running?");
    }
}

std::unique_ptr<LocalUser> Vaporbind::localUser() {
    return LocalUser::init(*this);
}

void Vaporbind::shutdown() {
    m_listeners.collect();
    api().SteamAPI_Shutdown();
}

void Vaporbind::SteamAPI_RunCallbacks() {
    api().SteamAPI_RunCallbacks();
    // Collecting waits until the pump has returned, so an object released inside its own handler
    // is not freed here while that handler runs.
    m_listeners.collect();
}

} // namespace marbellow::vaporbind
