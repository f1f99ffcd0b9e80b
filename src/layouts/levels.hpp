#pragma once

#include "layouts/page.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace marbellow {

class LocaleTable;
class Table;

// What the level page's list depends on besides the progress record and the locale.
struct LevelListContext {
    std::string playing;                            // the data title of the level being played
    bool musicFolder = false;                       // whether "/music/" exists
    std::function<bool(std::string_view)> hasLevel; // whether the level library has the level
};

// The unlocked mini-games, then level 1 and every level after a completed count, up to 54. Only
// levels the library has get a thumbnail: the others' tiles show no picture.
LayoutPagePtr levelsPage(const Table& record, const LocaleTable& lang,
                         const LevelListContext& context);

// Whether the level is one of the mini-games the page offers (by its scene name).
bool isMiniGame(std::string_view level);

// Syncs the progress first; choosing another level than the one being played pops the menu and
// asks the state beneath to `load` it.
LayoutPagePtr levelsLayout(App& app, Runtime& runtime);

} // namespace marbellow
