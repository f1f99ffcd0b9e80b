#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A platform service that cannot start (no window, no file system).
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

} // namespace platform
