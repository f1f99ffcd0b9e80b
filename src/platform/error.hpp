#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A platform service that cannot be had at all (no video system, no window, no GL context). The
// message says what failed and why, in words a player can act on.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

} // namespace platform
