#include "b2d/support/fixture.hpp"

#include "utils/host/b2d/ser.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace marbellow::test {

std::string fixtureText(const std::string& name) {
    const char* root = std::getenv("MARBELLOW_FIXTURES");
    const std::string path = std::string(root ? root : "tests/fixtures") + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("fixture missing: " + path);
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void loadWorldFixture(b2d::World& world, const std::string& name) {
    b2d::loadText(world, fixtureText("b2d/" + name), "lvl/ser/" + name);
}

} // namespace marbellow::test
