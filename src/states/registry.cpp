#include "states/registry.hpp"

#include "states/menu.hpp"
#include "utils/host/app.hpp"

namespace marbellow {

void defineStates(App& app, Runtime& runtime) {
    app.state.define("states.menu", [&] { return std::make_unique<Menu>(app, runtime); });
}

} // namespace marbellow
