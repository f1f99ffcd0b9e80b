#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marbellow {

class LocaleTable;
class Table;

// A list module: builds a flat list of texts from the active locale and the progress record.
using ListModule = std::vector<std::string> (*)(const LocaleTable& lang, const Table& record);

// The list module of that name ("layouts.stats"); GameError for an unknown name.
ListModule listModule(std::string_view name);

} // namespace marbellow
