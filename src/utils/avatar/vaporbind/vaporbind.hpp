#pragma once

// The binding's single access point: the loaded library, the listener registry, the start and
// stop of the library and the callback pump. Everything of the binding runs on the game's thread.

#include "utils/avatar/vaporbind/dispatch.hpp"
#include "utils/avatar/vaporbind/lib.hpp"

#include <functional>
#include <memory>
#include <string>

namespace marbellow::vaporbind {

class LocalUser;

class Vaporbind {
  public:
    // The binding over the library in `folder`, or nothing with the reason in `error`.
    static std::unique_ptr<Vaporbind> load(const std::string& folder, std::string& error);
    ~Vaporbind();
    Vaporbind(const Vaporbind&) = delete;
    Vaporbind& operator=(const Vaporbind&) = delete;

    const Api& api() const { return m_lib->api(); }
    Listeners& listeners() { return m_listeners; }
    ClientAccess getISteamClient() const { return m_lib->getISteamClient(); }

    // Starts the library; raises when it does not start.
    void init();
    // The signed-in user with every interface the binding uses; raises when one is missing.
    std::unique_ptr<LocalUser> localUser();
    // Frees every released callback object, then ends the library: no call may follow.
    void shutdown();

    // The callback pump: every handler runs inside it.
    void SteamAPI_RunCallbacks();
    // Blocks the thread; tests replace it.
    std::function<void(int msecs)> SteamAPI_Sleep;

    // True while the client's overlay shows.
    bool overlayActive = false;

  private:
    explicit Vaporbind(std::unique_ptr<Lib> lib);
    std::unique_ptr<Lib> m_lib;
    Listeners m_listeners;
};

} // namespace marbellow::vaporbind
