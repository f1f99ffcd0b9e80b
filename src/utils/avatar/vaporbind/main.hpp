#pragma once

// The store backend: the portal interface over the binding. `connect` starts the library and
// makes the signed-in user; without a started library the backend stays offline for the run.
// Client events and call results are handled only inside `update`.

#include "utils/avatar/portal.hpp"
#include "utils/avatar/vaporbind/score_board.hpp"
#include "utils/avatar/vaporbind/user.hpp"
#include "utils/avatar/vaporbind/vaporbind.hpp"

#include <memory>

namespace marbellow::avatar {

class SteamPortal : public Portal {
  public:
    explicit SteamPortal(std::unique_ptr<vaporbind::Vaporbind> binding);
    ~SteamPortal() override;

    // Raises when an interface cannot be had once the library started.
    void connect() override;
    void disconnect() override;
    void update() override;
    bool isConnected() override;
    User getUser() override;
    bool loadStats() override;
    bool areStatsReady() override;
    bool saveStats() override;
    // Types "bool" (true unlocks; an achievement is never cleared), "int" and "float"; any
    // other raises.
    bool setStat(std::string_view type, std::string_view name, const Value& value) override;
    Value getStat(std::string_view type, std::string_view name) override;

    // Whether `connect` made the signed-in user.
    bool online() const { return m_user != nullptr; }
    vaporbind::Vaporbind& binding() { return *m_binding; }
    // The signed-in user, or null.
    vaporbind::LocalUser* localUser() { return m_user.get(); }
    // A new score board over the signed-in user; without one it only prints its errors.
    std::unique_ptr<ScoreBoard> board() { return std::make_unique<ScoreBoard>(*this); }

  private:
    void removeHandlers();

    std::unique_ptr<vaporbind::Vaporbind> m_binding;
    std::unique_ptr<vaporbind::LocalUser> m_user;
    // The address under which the backend's own handlers are registered.
    const char m_eventKey = 0;
};

} // namespace marbellow::avatar
