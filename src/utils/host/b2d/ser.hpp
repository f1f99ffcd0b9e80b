#pragma once

// World files: the physics maps of the levels, a literal table whose first positional item is
// the world list of gravity ("G"), body ("B") and joint ("J") entries. Bad data raises GameError
// with the file name and the body or joint id; nothing made before the error is rolled back.

#include "utils/host/b2d/world.hpp"
#include "utils/pure/value.hpp"

#include <string_view>

namespace marbellow::b2d {

// Indexes the world, then reads the entries in order, registering every body and joint under
// its id. `file` names the world file in error messages.
void load(World& world, const Value& list, std::string_view file);
// The world list of a world file's value: the first item of its table. Raises GameError that
// starts with `file` and says what the file gave instead.
const Value& worldList(const Value& fileValue, std::string_view file);
// The text of a world file: parsed with the literal reader, then `load` of its world list.
void loadText(World& world, std::string_view text, std::string_view file);

// One entry each; used by `load` and offered for building worlds piecewise.
BodyPtr loadBody(World& world, const Table& entry);
FixturePtr loadFixture(Body& body, const Table& entry);
JointPtr loadJoint(World& world, const Table& entry);

} // namespace marbellow::b2d
