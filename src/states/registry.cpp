#include "states/registry.hpp"

namespace marbellow {

void defineStates(App& app, Runtime& runtime) {
    (void)app;
    (void)runtime;
}

} // namespace marbellow
