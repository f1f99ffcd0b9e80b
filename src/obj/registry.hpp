#pragma once

// The object classes of the game in one list: each class's name and parent (its `info`) and how
// to make an instance. The game registers them from here, so a class exists by one line.

#include "obj/base.hpp"

#include <memory>
#include <span>
#include <string_view>

namespace marbellow::obj {

struct ObjectClass {
    const ClassInfo& info;
    std::unique_ptr<Base> (*make)();

    std::string_view name() const { return info.name; }
    // Empty for `base`.
    std::string_view parent() const { return info.parent ? info.parent->name : std::string_view(); }
};

// Every object class a definition's `type` may give, parents before their children.
std::span<const ObjectClass> objectClasses();

} // namespace marbellow::obj
