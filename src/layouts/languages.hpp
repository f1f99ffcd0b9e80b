#pragma once

#include "layouts/page.hpp"

#include <string>
#include <vector>

namespace marbellow {

class Locales;

// Every loaded locale code, "en" first, then the others in ascending byte order.
std::vector<std::string> languageOrder(const Locales& locales);

// One tile per locale with its flag and its own name; choosing pops the menu and, for another
// language than the option's, changes the language (`changeLanguage`).
LayoutPagePtr languagesLayout(App& app, Runtime& runtime);

// Makes the code's locale the active one and the option `language`, aligns the balloons for it,
// resets the state on top (the level runner reloads its level in the new language) and
// announces the language in a 2-second alert.
void changeLanguage(App& app, Runtime& runtime, const std::string& code);

} // namespace marbellow
