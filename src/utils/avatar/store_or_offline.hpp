#pragma once

#include "utils/avatar/dummy/dummy_portal.hpp"
#include "utils/avatar/vaporbind/main.hpp"

#include <memory>
#include <string>

namespace marbellow::avatar {

// The store backend while it is signed in; the offline backend when the client library is
// missing or does not start, decided once by `connect` for the whole run.
class StoreOrOffline : public Portal {
  public:
    explicit StoreOrOffline(const std::string& libraryFolder);

    void connect() override;
    void disconnect() override { m_active->disconnect(); }
    void update() override { m_active->update(); }
    bool isConnected() override { return m_active->isConnected(); }
    User getUser() override { return m_active->getUser(); }
    bool loadStats() override { return m_active->loadStats(); }
    bool areStatsReady() override { return m_active->areStatsReady(); }
    bool saveStats() override { return m_active->saveStats(); }
    bool setStat(std::string_view type, std::string_view name, const Value& value) override {
        return m_active->setStat(type, name, value);
    }
    Value getStat(std::string_view type, std::string_view name) override {
        return m_active->getStat(type, name);
    }

    // The store backend, when its library was found.
    SteamPortal* store() { return m_store.get(); }

  private:
    std::unique_ptr<SteamPortal> m_store;
    Dummy m_offline;
    Portal* m_active = &m_offline;
};

} // namespace marbellow::avatar
