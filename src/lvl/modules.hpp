#pragma once

#include "lvl/kit/services.hpp"

namespace marbellow {

struct App;
class LevelLibrary;
class LocaleTable;
struct Runtime;

// What a level module gets of the run: the app's files, clock, window and state stack, and the
// texts of the current language (`lang` is read at each call, so it follows language changes).
kit::Services levelServices(App& app, const LocaleTable* const& lang);

// Every level module of the game, registered from the one table in modules.cpp; each builds its
// definition with the services when the runner first asks for it.
void defineLevels(LevelLibrary& library, const kit::Services& services);
// The same with the services of the app and the runtime's language. The program calls it once it
// has the runtime, before the start-up loader runs.
void defineLevels(App& app, Runtime& runtime);

} // namespace marbellow
