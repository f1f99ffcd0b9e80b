#pragma once

namespace marbellow {

struct App;
struct Runtime;

// Every level module of the game, each registered by one line in modules.cpp into the runtime's
// library; a module reaches the app and the runtime through what its builder captures. The
// program calls it once it has the runtime, before the start-up loader runs.
void defineLevels(App& app, Runtime& runtime);

} // namespace marbellow
