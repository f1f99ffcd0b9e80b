#pragma once

#include "utils/pure/value.hpp"

#include <filesystem>
#include <string>

namespace tools {

// The whole file; GameError "not readable: <path>" when it cannot be read.
std::string readSourceFile(const std::filesystem::path& file);

// The file's table in the literal-table form; GameError with the reader's text (naming the file
// and the line) when it is malformed, "<path>: not a table" when it yields something else.
marbellow::TablePtr readSourceTable(const std::filesystem::path& file);

} // namespace tools
