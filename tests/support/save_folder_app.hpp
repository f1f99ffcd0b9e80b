#pragma once

// An app over an empty data folder and a fresh save folder under the build folder, with the
// system clock and a seeded random source: what the tests of the save folder's files start from.
// Files written into `save` after construction are seen, since the save folder is a real folder.

#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/random.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"

#include <cstdint>

namespace marbellow::test {

struct SaveFolderApp {
    explicit SaveFolderApp(std::uint64_t seed = 5) : random(seed) {}

    TempDir data;
    TempDir save;
    platform::SystemClock clock;
    platform::SystemRandom random;
    platform::FileSystem fs{{data.str(), save.str(), "marbellow"}};
    Env env;
    Options op;
    App app{fs, clock, random, env, op};
};

} // namespace marbellow::test
