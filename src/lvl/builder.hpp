#pragma once

// Table literals for level definitions, so that a definition reads like its tables:
// `rec({{"type", "image"}, {"layer", 1}}, {item, item})` is a record with fields and positional
// items; `list({...})` holds positional items only.

#include "utils/pure/value.hpp"

#include <initializer_list>
#include <utility>

namespace marbellow::lvl {

using Field = std::pair<const char*, Value>;

TablePtr rec(std::initializer_list<Field> fields, std::initializer_list<Value> items = {});
TablePtr list(std::initializer_list<Value> items);
// A colour {r, g, b}.
TablePtr rgb(double r, double g, double b);

} // namespace marbellow::lvl
