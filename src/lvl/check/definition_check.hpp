#pragma once

// The definition checker: reads a level definition against its world file, the data tree, the
// music-loop table and the English locale table, without building the level, and lists every
// problem it finds (it never stops at the first). The tools that make data and the tests run it
// over every level and scene of the library, so a mistyped id, key, event name or file shows
// before a player loads the level.

#include "core/level/definition.hpp"
#include "core/level_library.hpp"
#include "utils/pure/value.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marbellow {
struct App;
}

namespace marbellow::check {

// One problem: the level's name, where in the definition ("object 4 (trigger)", "music",
// "lights", "texts", "world") and what is wrong, naming the key, id or file.
struct Problem {
    std::string level;
    std::string where;
    std::string what;

    // "level 1, object 4 (trigger): no body 26 for tid"
    std::string line() const;
};

// What the checker reads besides the definition.
struct DataTree {
    // A data file's table, nil when it is missing or malformed.
    std::function<Value(std::string_view path)> load;
    std::function<bool(std::string_view path)> exists;
    // The folders that hold the images (one picture density stands for all) and the meshes.
    std::string images = "gfx/png/500";
    std::string meshes = "gfx/ser";
    std::string loopExtension = "ogg";
    // The music loops: a list of records with `name` and `channel`.
    Value loops;
    // The English locale table: locale key to text.
    Value english;
};

// The data tree of the app's file system, with the loop table given (it lives with the sources).
DataTree dataTree(App& app, Value loops);

std::vector<Problem> checkDefinition(std::string_view level, const LevelDef& def,
                                     const DataTree& data);
// Every level and scene of the library, in name order.
std::vector<Problem> checkLibrary(LevelLibrary& library, const DataTree& data);

} // namespace marbellow::check
