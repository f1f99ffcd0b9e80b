/*
 * Turns a Steam result code into its text through a table that the VAPORBIND_RESULTS list expands
 * into at compile time.
 */
#include "utils/avatar/vaporbind/results.hpp"

#include "utils/avatar/vaporbind/native_api.hpp"

#include <array>

namespace marbellow::vaporbind {

namespace {

constexpr std::array kTexts{
#define VAPORBIND_RESULT_TEXT(name, text) std::string_view(text),
    VAPORBIND_RESULTS(VAPORBIND_RESULT_TEXT)
#undef VAPORBIND_RESULT_TEXT
};
// Codes index the table from k_EResultOK, so 91 texts cover k_EResultOK up to k_EResultOK + 90.
static_assert(kTexts.size() == 91);

} // namespace

std::string_view getError(std::optional<std::int64_t> code) {
    if (!code || *code < native::k_EResultOK ||
        *code >= native::k_EResultOK + static_cast<std::int64_t>(kTexts.size())) {
        return "Unknown";
    }
    return kTexts[static_cast<std::size_t>(*code - native::k_EResultOK)];
}

} // namespace marbellow::vaporbind
