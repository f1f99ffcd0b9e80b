#pragma once

#include "utils/pure/value.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace marbellow::test {

// The text of tests/fixtures/<name> ($MARBELLOW_FIXTURES); a missing file throws.
std::string fixtureText(const std::string& name);

// The shipped world file lvl/ser/<map> of the data tree ($MARBELLOW_DATA) with its first `from`
// replaced by `to`: a map that differs from the real one by exactly the fault under test.
std::string shippedMapWith(const std::string& map, const std::string& from, const std::string& to);

// A world-file load service: "lvl/ser/<name>" reads tests/fixtures/<folder>/<name> and parses it;
// a missing file reads as nil. With `reportErrors` a malformed file also fails the test.
std::function<Value(std::string_view)> worldFixtures(std::string folder, bool reportErrors = false);

} // namespace marbellow::test
