#pragma once

// Level definitions read like their tables: either the data, music and object tree are written
// in the literal-table text form of the game's data files, or the tables are built in C++ with
// `rec({{"type", "image"}, {"layer", 1}}, {item, item})` (fields and positional items) and
// `list({...})`. Events are C++ handlers.

#include "core/level/definition.hpp"
#include "utils/pure/value.hpp"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace marbellow::lvl {

// The table of a literal text without "return" ("{title = \"1\", ...}"); `name` labels its
// errors. Malformed text is a programming error of the level and raises GameError.
TablePtr table(std::string_view text, std::string_view name);

// A definition of the three literal parts; `lights` is optional.
LevelDefPtr define(std::string_view name, std::string_view data, std::string_view music,
                   std::string_view obj, std::string_view lights = {});

using Field = std::pair<const char*, Value>;

TablePtr rec(std::initializer_list<Field> fields, std::initializer_list<Value> items = {});
TablePtr list(std::initializer_list<Value> items);
// A colour {r, g, b}.
TablePtr rgb(double r, double g, double b);

} // namespace marbellow::lvl
