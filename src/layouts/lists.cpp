/*
 * Maps a module name to the function that builds its list, without calling it.
 */
#include "layouts/lists.hpp"

#include "layouts/stats.hpp"
#include "utils/pure/error.hpp"

namespace marbellow {

ListModule listModule(std::string_view name) {
    if (name == "layouts.stats") {
        return &statsList;
    }
    throw GameError("module not found: " + std::string(name));
}

} // namespace marbellow
