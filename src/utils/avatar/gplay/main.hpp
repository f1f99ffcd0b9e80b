#pragma once

// The games-library backend: the portal interface over the native games library. It exchanges
// no statistics: `areStatsReady` is always false and the stat operations only print. The portal
// selector never picks it.

#include "utils/avatar/gplay/lib.hpp"
#include "utils/avatar/gplay/player.hpp"
#include "utils/avatar/portal.hpp"

#include <memory>
#include <string>

namespace marbellow::avatar {

// How long `saveStats` waits for the pending requests to be sent.
constexpr std::int32_t kGplayFlushTimeoutMs = 10000;

class GplayPortal : public Portal {
  public:
    // Loads the library in `libraryFolder`; raises the platform's load error without it.
    explicit GplayPortal(const std::string& libraryFolder);

    // Blocks up to 5000 ms while the signed-in player is fetched.
    void connect() override;
    // Ends the library; the local player is released first.
    void disconnect() override;
    // Prints every event the library posted; acts on none.
    void update() override;
    bool isConnected() override;
    // "" and "" while there is no local player with a valid handle.
    User getUser() override;
    bool loadStats() override;
    bool areStatsReady() override { return false; }
    // Blocks up to 10000 ms.
    bool saveStats() override;
    bool setStat(std::string_view type, std::string_view name, const Value& value) override;
    Value getStat(std::string_view type, std::string_view name) override;

    const gplay::Lib& lib() const { return *m_lib; }

  private:
    std::unique_ptr<gplay::Lib> m_lib;
    std::unique_ptr<gplay::Player> m_player;
};

} // namespace marbellow::avatar
