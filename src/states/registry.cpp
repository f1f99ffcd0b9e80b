#include "states/registry.hpp"

#include "states/credits.hpp"
#include "states/menu.hpp"
#include "states/play.hpp"
#include "states/splash.hpp"
#include "states/stats.hpp"
#include "utils/host/app.hpp"

#include <memory>

namespace marbellow {

void defineStates(App& app, Runtime& runtime) {
    app.state.define("states.credits", [&] { return std::make_unique<Credits>(app, runtime); });
    app.state.define("states.menu", [&] { return std::make_unique<Menu>(app, runtime); });
    app.state.define("states.play", [&] { return std::make_unique<Play>(app, runtime); });
    app.state.define("states.splash", [&] { return std::make_unique<Splash>(app, runtime); });
    app.state.define("states.stats", [&] { return std::make_unique<Stats>(app, runtime); });
}

} // namespace marbellow
