/*
 * Builds the tables of level definitions, either by parsing literal text or from C++ initializer
 * lists. define sends its parts through table, so one malformed part raises GameError and no
 * definition is returned.
 */
#include "lvl/builder.hpp"

#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

#include <string>

namespace marbellow::lvl {

TablePtr table(std::string_view text, std::string_view name) {
    const std::string chunk = "levels." + std::string(name);
    // The parser is given a chunk that returns a value, so the prefix is added here and callers
    // must leave it out.
    literal::Parsed parsed = literal::parse("return " + std::string(text), chunk);
    if (!parsed.ok()) {
        throw GameError(parsed.error);
    }
    if (!parsed.value.isTable()) {
        throw GameError(chunk + ": not a table");
    }
    return parsed.value.table();
}

LevelDefPtr define(std::string_view name, std::string_view data, std::string_view music,
                   std::string_view obj, std::string_view lights) {
    auto def = std::make_shared<LevelDef>();
    def->data = table(data, name);
    def->music = table(music, name);
    def->obj = table(obj, name);
    // Empty text leaves `lights` unset, which the definition check reads as a level without
    // lights.
    if (!lights.empty()) {
        def->lights = table(lights, name);
    }
    return def;
}

TablePtr rec(std::initializer_list<Field> fields, std::initializer_list<Value> items) {
    TablePtr table = Table::make();
    // The items are pushed in order and get the positions from 1; the named fields are set
    // afterwards.
    for (const Value& item : items) {
        table->push(item);
    }
    for (const auto& [key, value] : fields) {
        table->set(key, value);
    }
    return table;
}

TablePtr list(std::initializer_list<Value> items) {
    return rec({}, items);
}

TablePtr rgb(double r, double g, double b) {
    return list({r, g, b});
}

} // namespace marbellow::lvl
