#pragma once

#include "utils/avatar/portal.hpp"

namespace marbellow::avatar {

// The offline backend: user "player" with id "1", statistics never ready, so nothing is sent.
class Dummy : public Portal {
  public:
    void connect() override {}
    void disconnect() override {}
    void update() override {}
    bool isConnected() override { return true; }
    User getUser() override { return {"player", "1"}; }
    bool loadStats() override { return false; }
    bool areStatsReady() override { return false; }
    bool saveStats() override { return false; }
    bool setStat(std::string_view, std::string_view, const Value&) override { return false; }
    Value getStat(std::string_view, std::string_view) override { return {}; }
};

} // namespace marbellow::avatar
