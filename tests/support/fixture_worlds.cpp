/*
 * Finds a fixture world by the last part of its path in the folder the environment names, and
 * gives its text or its parsed value.
 */
#include "support/fixture_worlds.hpp"

#include "utils/pure/literal.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace marbellow::test {

namespace {

std::string fileName(std::string_view path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    return std::string(path.substr(path.rfind('/') + 1));
}

std::optional<std::string> readFixture(std::string_view path) {
    const char* folder = std::getenv("MARBELLOW_FIXTURE_WORLDS");
    EXPECT_NE(folder, nullptr) << "MARBELLOW_FIXTURE_WORLDS is not set";
    // The expectation above does not stop the function, and a std::string must not be built from
    // null.
    std::ifstream in(std::string(folder ? folder : "") + "/" + fileName(path));
    if (!folder || !in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string fixtureWorldText(std::string_view path) {
    std::optional<std::string> text = readFixture(path);
    EXPECT_TRUE(text) << "no fixture world " << fileName(path);
    return text.value_or("");
}

Value fixtureWorld(std::string_view path) {
    std::optional<std::string> text = readFixture(path);
    if (!text) {
        return {};
    }
    literal::Parsed parsed = literal::parse(*text, fileName(path));
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.value;
}

} // namespace marbellow::test
