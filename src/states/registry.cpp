/*
 * Registers the level runner's factory, which captures app and runtime by reference, so both must
 * outlive it.
 */
#include "states/registry.hpp"

#include "states/play.hpp"
#include "utils/host/app.hpp"

#include <memory>

namespace marbellow {

void defineStates(App& app, Runtime& runtime) {
    app.state.define("states.play", [&] { return std::make_unique<Play>(app, runtime); });
}

} // namespace marbellow
