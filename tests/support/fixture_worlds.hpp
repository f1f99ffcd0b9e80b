#pragma once

// The world files the build writes from the scripts of tools/worlds/fixtures/ into the folder
// that MARBELLOW_FIXTURE_WORLDS names, read as the game's data loader would read "lvl/ser/<name>".

#include "utils/pure/value.hpp"

#include <string>
#include <string_view>

namespace marbellow::test {

// The text of the fixture world that "lvl/ser/<name>" (or "<name>") names; a test failure and an
// empty text when it is not there.
std::string fixtureWorldText(std::string_view path);

// The same file parsed, as a data loader hands it to the game: nil when it is missing (the game
// asks its loader for other files too), and a test failure when it does not parse.
Value fixtureWorld(std::string_view path);

} // namespace marbellow::test
