/*
 * Dispatches a module name to the function that builds its page; achievements get no App, and the
 * null result lets the caller tell an unknown name apart.
 */
#include "layouts/achievements.hpp"
#include "layouts/languages.hpp"
#include "layouts/levels.hpp"
#include "layouts/page.hpp"

namespace marbellow {

LayoutPagePtr buildLayout(std::string_view module, App& app, Runtime& runtime) {
    if (module == "layouts.levels") {
        return levelsLayout(app, runtime);
    }
    if (module == "layouts.languages") {
        return languagesLayout(app, runtime);
    }
    if (module == "layouts.achievements") {
        return achievementsLayout(runtime);
    }
    return nullptr;
}

} // namespace marbellow
