// Copies one locale table into the data tree. The Arabic table ("ar.ser") is written in logical
// order with base letters; its texts are shaped into presentation forms here, since the renderer
// draws code points as stored. Every other table is copied byte for byte.
//   langcopy SOURCE OUTPUT
#include "core/text/shape.hpp"
#include "source_files.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"

#include <filesystem>
#include <fstream>
#include <variant>

namespace fs = std::filesystem;
using marbellow::GameError;

namespace {

// The table in the form of the source tables: one "['key'] = "text"," line per entry.
std::string shapedTable(const std::string& text, const std::string& chunk) {
    const marbellow::literal::Parsed parsed = marbellow::literal::parse(text, chunk);
    if (!parsed.ok()) {
        throw GameError(parsed.error);
    }
    const marbellow::Table* table = parsed.value.tableOrNull();
    if (table == nullptr || table->size() != 0) {
        throw GameError(chunk + ": not a table of locale texts");
    }
    std::string out = "return {\n";
    for (const auto& [key, value] : table->fields()) {
        const auto* name = std::get_if<std::string>(&key);
        if (name == nullptr || !value.isString()) {
            throw GameError(chunk + ": every entry must map a key to a text");
        }
        if (name->find_first_of("'\\\n") != std::string::npos) {
            throw GameError(chunk + ": a key the table form cannot hold: " + *name);
        }
        out += "['" + *name + "'] = ";
        out += marbellow::literal::quote(marbellow::shapeArabic(value.asString()));
        out += ",\n";
    }
    out += "}\n";
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        marbellow::log("usage: langcopy SOURCE OUTPUT");
        return 2;
    }
    const fs::path source = argv[1], output = argv[2];
    try {
        const std::string text = tools::readSourceFile(source);
        const std::string written =
            source.filename() == "ar.ser" ? shapedTable(text, source.string()) : text;
        fs::create_directories(output.parent_path());
        std::ofstream out(output, std::ios::binary);
        out << written;
        if (!out) {
            throw GameError("cannot write " + output.string());
        }
    } catch (const std::exception& e) {
        marbellow::log("langcopy failed:", e.what());
        return 1;
    }
    return 0;
}
