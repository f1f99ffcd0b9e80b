#pragma once

// Level definitions read like their tables: the data, music and object tree are written in the
// literal-table text form of the game's data files, and the events are C++ handlers.

#include "core/definition.hpp"

#include <string_view>

namespace marbellow::lvl {

// The table of a literal text without "return" ("{title = \"1\", ...}"); `name` labels its
// errors. Malformed text is a programming error of the level and raises GameError.
TablePtr table(std::string_view text, std::string_view name);

// A definition of the three literal parts; `lights` is optional.
LevelDefPtr define(std::string_view name, std::string_view data, std::string_view music,
                   std::string_view obj, std::string_view lights = {});

} // namespace marbellow::lvl
