#pragma once

#include "layouts/page.hpp"

namespace marbellow {

class LocaleTable;
class Table;

// The 21 achievements, seven to a row so that each column holds one family; tiles only show
// their balloons. An achievement with a statistic is judged by the statistic, not by its flag.
LayoutPagePtr achievementsPage(const Table& record, const LocaleTable& lang);
LayoutPagePtr achievementsLayout(Runtime& runtime);

} // namespace marbellow
