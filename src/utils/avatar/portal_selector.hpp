#pragma once

#include "utils/avatar/portal.hpp"

#include <memory>
#include <string_view>

namespace marbellow::avatar {

// Picks the backend for the run from the operating-system name; called once by the loader.
std::unique_ptr<Portal> select(std::string_view osName);

} // namespace marbellow::avatar
