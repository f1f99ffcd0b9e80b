#pragma once

// The game's one door to a store service: the user's name and id, the statistics and
// achievements the progress sync sends, and a per-frame pump for the service's callbacks.
// Statistic types are "int" (whole number), "float" (real) and "bool" (an achievement).
//
// Call order: `connect`, then `loadStats`, then `getUser`, once each at start-up; `update` once
// per frame; `getStat` and `setStat` only while `isConnected` and `areStatsReady` are both true.

#include "utils/pure/value.hpp"

#include <string>
#include <string_view>

namespace marbellow::avatar {

struct User {
    std::string name; // display name, stored as the progress record's user
    std::string id;   // names the progress file
};

class Portal {
  public:
    virtual ~Portal() = default;

    // Never fails.
    virtual void connect() = 0;
    virtual void disconnect() = 0;
    // Cheap enough for every frame.
    virtual void update() = 0;
    virtual bool isConnected() = 0;
    // Never fails; always two texts.
    virtual User getUser() = 0;
    // Never fails.
    virtual bool loadStats() = 0;
    virtual bool areStatsReady() = 0;
    virtual bool saveStats() = 0;
    virtual bool setStat(std::string_view type, std::string_view name, const Value& value) = 0;
    // The stored value, or nil.
    virtual Value getStat(std::string_view type, std::string_view name) = 0;
};

} // namespace marbellow::avatar
