#pragma once

// The local player of the games library: its handle, released once the player is dropped.

#include "utils/avatar/gplay/lib.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace marbellow::gplay {

// How long `init` waits for the player by default.
constexpr std::int32_t kPlayerFetchTimeoutMs = 5000;

// A player handle of the library, released with the library's call when dropped.
class PlayerHandle {
  public:
    PlayerHandle(const Api& api, native::gPlayer* handle);
    ~PlayerHandle();
    PlayerHandle(const PlayerHandle&) = delete;
    PlayerHandle& operator=(const PlayerHandle&) = delete;

    bool isValid() const;
    // The texts the library gives, "" for none.
    std::string getID() const;
    std::string getName() const;

  private:
    const Api& m_api;
    native::gPlayer* m_handle;
};

class Player {
  public:
    explicit Player(const Api& api) : m_api(api) {}

    // Fetches the local player, waiting at most `timeoutMs` (above 0, else it raises); no handle
    // when the library gives none in time.
    void init(std::int32_t timeoutMs = kPlayerFetchTimeoutMs);

    // Raise when the handle is missing or not valid.
    std::string getID() const;
    std::string getName() const;

    // Whether the fetch gave a valid handle.
    bool isValid() const { return m_gplayer && m_gplayer->isValid(); }

    // Starts a fetch of the player; its answer arrives as an event.
    void loadPlayer();
    // Starts a fetch of every achievement; its answer arrives as an event.
    bool loadStats();

  private:
    const PlayerHandle& checkedHandle() const;

    const Api& m_api;
    std::unique_ptr<PlayerHandle> m_gplayer;
};

} // namespace marbellow::gplay
