#pragma once

#include "core/runtime.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace marbellow::test {

// The app over a game data tree ($MARBELLOW_DATA unless given) on an offscreen window of width by
// height, a 1024 by 600 desktop, a fresh save folder, the real mixer and clock, a seeded random
// source and the runtime on the window's renderer: what the start-up loader and the states run on.
// Fixtures take it as a base, so its members are theirs.
class HeadlessApp {
  protected:
    HeadlessApp(const std::string& title, int width, int height, std::uint64_t seed,
                std::string dataFolder = std::getenv("MARBELLOW_DATA"));

    TempDir save;
    std::unique_ptr<platform::Window> window;
    platform::Renderer renderer;
    std::unique_ptr<platform::Mixer> mixer;
    platform::SystemClock clock;
    platform::SystemRandom random;
    platform::FileSystem fs;
    Env env;
    Options op;
    App app;
    Runtime runtime;
};

// Resumes the start-up loader to its end; a failed step fails the test. The number of resumes.
int runStartupLoader(App& app, Runtime& runtime);

} // namespace marbellow::test
