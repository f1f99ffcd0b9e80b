#pragma once

namespace marbellow {

struct App;
struct Runtime;

// Makes the state modules known to the app's state stack by name ("states.splash",
// "states.play", "states.menu", "states.credits", "states.stats"); each state reaches the app
// and the runtime through what its factory captures.
void defineStates(App& app, Runtime& runtime);

} // namespace marbellow
