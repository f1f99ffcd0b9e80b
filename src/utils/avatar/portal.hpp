#pragma once

#include "utils/pure/value.hpp"

#include <string>
#include <string_view>

namespace marbellow {

// The game's one door to a store's user and statistics services. Every backend answers the same
// plain operations; calls reach the store only inside `update`, on the game's one thread.
// Statistic types are "int", "float" and "bool" (an achievement).
class Portal {
  public:
    struct User {
        std::string name;
        std::string id;
    };

    virtual ~Portal() = default;
    virtual void connect() = 0;
    virtual void disconnect() = 0;
    // Lets the store deliver its pending callbacks; cheap enough for every frame.
    virtual void update() = 0;
    virtual bool isConnected() = 0;
    virtual User getUser() = 0;
    virtual bool loadStats() = 0;
    virtual bool areStatsReady() = 0;
    virtual bool saveStats() = 0;
    virtual bool setStat(std::string_view type, std::string_view name, const Value& value) = 0;
    // The stored value, or nil.
    virtual Value getStat(std::string_view type, std::string_view name) = 0;
};

} // namespace marbellow
