#pragma once

#include "support/fixtures.hpp"
#include "utils/host/b2d/world.hpp"

#include <string>

namespace marbellow::test {

// Loads tests/fixtures/b2d/<name> into the world under the file name "lvl/ser/<name>".
void loadWorldFixture(b2d::World& world, const std::string& name);

} // namespace marbellow::test
