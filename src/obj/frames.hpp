#pragma once

#include <string>
#include <string_view>

namespace marbellow::obj {

// The name of frame `number` of a numbered series: the pattern's first "%d" replaced by the
// number as text (never handed to a formatter, so data cannot act as a format string). A pattern
// without "%d" raises GameError.
std::string frameName(std::string_view pattern, int number);

} // namespace marbellow::obj
