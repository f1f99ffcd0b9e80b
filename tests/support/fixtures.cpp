/*
 * Loads test data from folders that environment variables can move, with defaults relative to the
 * working folder. A text asked for by name must exist, and a missing one throws. The loader that
 * worldFixtures returns answers nil instead.
 */
#include "support/fixtures.hpp"

#include "utils/pure/literal.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace marbellow::test {

namespace {

std::string fixtureRoot() {
    const char* root = std::getenv("MARBELLOW_FIXTURES");
    return root ? root : "tests/fixtures";
}

std::string textAt(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("fixture missing: " + path);
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

std::string fixtureText(const std::string& name) {
    return textAt(fixtureRoot() + "/" + name);
}

std::string shippedMapWith(const std::string& map, const std::string& from, const std::string& to) {
    const char* data = std::getenv("MARBELLOW_DATA");
    std::string text = textAt(std::string(data ? data : "data") + "/lvl/ser/" + map);
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        // Throwing here keeps a test from running on an unchanged map once the shipped file no
        // longer has the text.
        throw std::runtime_error(map + " no longer contains " + from);
    }
    return text.replace(at, from.size(), to);
}

std::function<Value(std::string_view)> worldFixtures(std::string folder, bool reportErrors) {
    // The folder is moved into the closure, so the loader can outlive this call; the fixture root
    // is looked up again on each load.
    return [folder = std::move(folder), reportErrors](std::string_view path) -> Value {
        const std::string name(path.substr(path.rfind('/') + 1));
        std::ifstream in(fixtureRoot() + "/" + folder + "/" + name);
        if (!in) {
            return {};
        }
        std::stringstream text;
        text << in.rdbuf();
        literal::Parsed parsed = literal::parse(text.str(), name);
        if (reportErrors) {
            EXPECT_TRUE(parsed.ok()) << parsed.error;
        }
        // A malformed file still returns whatever value the parser left; without reportErrors
        // nothing signals it.
        return parsed.value;
    };
}

} // namespace marbellow::test
