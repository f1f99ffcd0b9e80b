#pragma once

#include "utils/avatar/portal.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace marbellow::avatar {

// Picks the backend for the run from the operating-system name; called once by the loader.
// Desktop systems take the store backend over the client library in `libraryFolder` (only
// there, never through the system's search); when it is missing or does not start, the game
// runs offline.
std::unique_ptr<Portal> select(std::string_view osName, const std::string& libraryFolder);

} // namespace marbellow::avatar
