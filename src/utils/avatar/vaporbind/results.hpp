#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marbellow::vaporbind {

// The English text of a result code for log lines; "Unknown" for a code outside the table or no
// code at all.
std::string_view getError(std::optional<std::int64_t> code);

} // namespace marbellow::vaporbind
