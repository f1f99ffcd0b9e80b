#pragma once

#include <stdexcept>
#include <string>

namespace marbellow {

// Missing game data and programming errors: the message is what the game prints before it ends.
class GameError : public std::runtime_error {
  public:
    explicit GameError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace marbellow
