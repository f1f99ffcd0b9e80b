#pragma once

// The title scene: a sunset, the comet, a man at the left and a machine of two stands and arms
// holding the Start and Resume balls. A press on a button plate drops its ball into the middle
// sensor; the Start ball leads on to level 1, the Resume ball reloads the scene under the level
// menu.

#include "core/level/definition.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace marbellow {

// What the scene reaches beyond its level.
struct TitleServices {
    // The text of a locale key in the current language.
    std::function<std::string(std::string_view key)> text;
    // "1.3.1/" and the platform's version; the build name.
    std::function<std::string()> version;
    std::function<std::string()> build;
    // Reloads the scene in the level runner and opens the level menu over it.
    std::function<void()> levelSelect;
};

LevelDefPtr titleLevel(const TitleServices& services);

} // namespace marbellow
