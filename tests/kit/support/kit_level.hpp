#pragma once

// A level made of kit output, run by the level harness over a small world of static boxes under
// the ids the kit's groups name, and the objects it made, each described as its class and every
// key its definition reads (own or inherited from the sections around it), so a group compares
// whole against a table typed from its description.

#include "core/level/definition.hpp"
#include "support/level_harness.hpp"

#include <string>
#include <vector>

namespace marbellow::test {

// Starts the harness on a level "kit" over the world "kit.ser" with the object tree.
void startKitLevel(LevelHarness& harness, TablePtr obj);

// "image {bid = 55, file = \"/common/ball.ser\", layer = 3}": the class, then the keys in name
// order.
std::vector<std::string> describeObjects(const Level& level);
// The same description of records written in the literal-table form, one object per item.
std::vector<std::string> describeRecords(std::string_view text);

} // namespace marbellow::test
