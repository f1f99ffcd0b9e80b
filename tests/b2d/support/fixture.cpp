/*
 * Passes fixture text to the world loader under a name that its errors repeat.
 */
#include "b2d/support/fixture.hpp"

#include "utils/host/b2d/ser.hpp"

namespace marbellow::test {

void loadWorldFixture(b2d::World& world, const std::string& name) {
    b2d::loadText(world, fixtureText("b2d/" + name), "lvl/ser/" + name);
}

} // namespace marbellow::test
