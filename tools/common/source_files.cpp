/*
 * Reads whole files for the tools and parses them into tables, turning failures into GameError.
 */
#include "source_files.hpp"

#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

#include <fstream>
#include <sstream>

namespace tools {

std::string readSourceFile(const std::filesystem::path& file) {
    // Binary mode keeps line endings exactly as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw marbellow::GameError("not readable: " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

marbellow::TablePtr readSourceTable(const std::filesystem::path& file) {
    marbellow::literal::Parsed parsed =
        marbellow::literal::parse(readSourceFile(file), file.string());
    // Checked before the type, so malformed text is reported with the parser's own message.
    if (!parsed.ok()) {
        throw marbellow::GameError(parsed.error);
    }
    if (!parsed.value.isTable()) {
        throw marbellow::GameError(file.string() + ": not a table");
    }
    return parsed.value.table();
}

} // namespace tools
