/*
 * Stands in for a statistics portal: each override appends its name to one shared log, and answers
 * are a fixed true or come from public fields that a test fills in.
 */
#pragma once

#include "utils/avatar/portal.hpp"

#include <map>
#include <string>
#include <vector>

namespace marbellow {

// A store that remembers every call; statistics answer from `stored`.
class FakePortal : public avatar::Portal {
  public:
    // connect() and disconnect() leave this alone; the test sets it.
    bool connected = true;
    bool ready = true;
    avatar::User user{"tester", "1"};
    // Keyed by statistic name alone, so two types that share a name share a value.
    std::map<std::string, Value> stored;
    // In call order; queries such as isConnected() are entries too, so an exact comparison has to
    // include them.
    std::vector<std::string> calls;

    void connect() override { calls.push_back("connect"); }
    void disconnect() override { calls.push_back("disconnect"); }
    void update() override { calls.push_back("update"); }
    bool isConnected() override {
        calls.push_back("isConnected");
        return connected;
    }
    avatar::User getUser() override {
        calls.push_back("getUser");
        return user;
    }
    bool loadStats() override {
        calls.push_back("loadStats");
        return true;
    }
    bool areStatsReady() override {
        calls.push_back("areStatsReady");
        return ready;
    }
    bool saveStats() override {
        calls.push_back("saveStats");
        return true;
    }
    bool setStat(std::string_view type, std::string_view name, const Value& value) override;
    Value getStat(std::string_view type, std::string_view name) override;
};

} // namespace marbellow
