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
#include "utils/host/app.hpp"

#include <memory>
#include <string>

namespace bench {

// The game as the program has it once the start-up loader is done, over the real game data on an
// offscreen 1280 by 720 window with a silent mixer, its console quiet and a fresh save folder
// under the system's temporary folder. Nothing is pushed on the state stack.
struct StartedGame {
    explicit StartedGame(const std::string& name);
    ~StartedGame();
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    // One frame as the program runs it, with a fixed frame time.
    void frame(double dt = 1.0 / 60);

    std::unique_ptr<platform::Window> window;
    platform::Renderer renderer;
    std::unique_ptr<platform::Mixer> mixer;
    platform::SystemClock clock;
    platform::SystemRandom random;
    platform::FileSystem fs;
    marbellow::Env env;
    marbellow::Options op;
    marbellow::App app;
    marbellow::Runtime runtime;
};

} // namespace bench
