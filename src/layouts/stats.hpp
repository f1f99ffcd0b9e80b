#pragma once

#include <string>
#include <vector>

namespace marbellow {

class LocaleTable;
class Table;

// "layouts.stats": the player's totals as label, value, label, value, ... (six rows): time
// played, distance rolled, levels completed, optimal and bonus levels out of their achievement
// thresholds, and achievements set out of all, in the locale's texts.
std::vector<std::string> statsList(const LocaleTable& lang, const Table& record);

} // namespace marbellow
