/*
 * Checks a material name against a fixed list and records it in the level's table under the
 * object's body. All the work happens at creation: the class asks for no per-step call and has no
 * methods of its own.
 */
#include "obj/mechanics/material.hpp"

#include "core/level/level.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace marbellow::obj {

namespace {

constexpr std::array<std::string_view, 6> kNames = {"ball",  "bell",  "glass",
                                                    "chain", "metal", "bumper"};

const DefKey kKeys[] = {{"sfx", {}}};

} // namespace

const ClassInfo Material::info{"material", &Base::info, Call::none, kKeys, {}};

// A value that is not a string is replaced by its type name, which fails the lookup and tells the
// error what was given. The check comes before the base class is set up.
void Material::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    const Value& sfx = def->get("sfx");
    const std::string name = sfx.isString() ? sfx.asString() : std::string(sfx.typeName());
    if (std::find(kNames.begin(), kNames.end(), name) == kNames.end()) {
        throw GameError(name);
    }
    Base::create(level, def, args);
    if (!body) {
        const Value& bid = def->get("bid");
        throw GameError("Missing body in material: " + (bid.isNumber()
                                                            ? detail::formatNumber(bid.asNumber())
                                                            : std::string(bid.typeName())));
    }
    level.materials.insert_or_assign(body.get(), Level::Material{body, name});
}

} // namespace marbellow::obj
