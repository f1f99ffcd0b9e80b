#pragma once

#include "utils/pure/value.hpp"

#include <filesystem>

namespace meshmaker {

// The shapes of a world-fixture source (`world`, `bodies`, `box`, `origin`, `frame`, `all`; see
// data/meshes/README.md) as a plain mesh source with width, height and one shape per fixture,
// the world file read from the folder `worlds`. Raises GameError on a bad source or world.
marbellow::TablePtr fixtureSource(const marbellow::Table& source,
                                  const std::filesystem::path& worlds);

} // namespace meshmaker
