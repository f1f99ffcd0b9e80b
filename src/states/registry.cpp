#include "states/registry.hpp"

#include "states/splash.hpp"
#include "utils/host/app.hpp"

#include <memory>

namespace marbellow {

void defineStates(App& app, Runtime& runtime) {
    app.state.define("states.splash", [&] { return std::make_unique<Splash>(app, runtime); });
}

} // namespace marbellow
