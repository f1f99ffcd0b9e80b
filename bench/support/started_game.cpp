/*
 * Runs the game for a benchmark with no visible window and no audible sound. The constructor opens
 * the window and mixer, hands them to the app, defines the states and levels, then drives the
 * start-up loader to its end in one go. After that each call of frame updates, draws and presents
 * once. The destructor empties the state stack while the members that states may use still exist.
 */
#include "support/started_game.hpp"

#include "core/loader.hpp"
#include "lvl/modules.hpp"
#include "states/registry.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <cstdlib>
#include <filesystem>

namespace bench {
namespace {

std::unique_ptr<platform::Window> quietWindow() {
    // The last argument 0 keeps a value that is already in the environment, so a driver chosen by
    // the caller wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    marbellow::Console::setSink([](std::string_view) {});
    return platform::Window::create({"bench", false, true, 0, 0, 1280, 720, false});
}

platform::FileSystem::Config folders(const std::string& name) {
    const char* data = std::getenv("MARBELLOW_DATA");
    const std::filesystem::path save = std::filesystem::temp_directory_path() / name;
    // Removes what an earlier run with the same name left behind. Two games alive at once need
    // different names, or the second deletes the first one's folder.
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    return {data ? data : "build/data", save.string(), "marbellow"};
}

} // namespace

// Members are initialised in the header's order, so quietWindow has set the driver variables
// before the mixer opens.
StartedGame::StartedGame(const std::string& name)
    : window(quietWindow()), renderer(*window), mixer(platform::Mixer::open(false)), random(9),
      fs(folders(name)), app(fs, clock, random, env, op), runtime(renderer) {
    app.window = window.get();
    app.mixer = mixer.get();
    app.dw = 1920;
    app.dh = 1080;
    std::tie(app.w, app.h) = window->drawableSize();
    marbellow::defineStates(app, runtime);
    marbellow::defineLevels(app, runtime);
    marbellow::Routine task = marbellow::startupLoader(app, runtime);
    // Any outcome other than failed or finished simply resumes the loader again, without drawing a
    // frame in between.
    for (;;) {
        const marbellow::Routine::Outcome outcome = task.resume();
        if (outcome.kind == marbellow::Routine::Outcome::Kind::failed) {
            throw marbellow::GameError(outcome.failure);
        }
        if (outcome.kind == marbellow::Routine::Outcome::Kind::finished) {
            break;
        }
    }
}

StartedGame::~StartedGame() {
    while (app.state.top()) {
        app.state.pop();
    }
    marbellow::Console::setSink({});
}

void StartedGame::frame(double dt) {
    marbellow::Value seconds(dt);
    app.state.call("update", {&seconds, 1});
    renderer.clear();
    app.state.call("draw", {&seconds, 1});
    renderer.present();
    mixer->update();
    app.state.collect();
    app.reportSaveFailures();
    ++app.tick;
}

} // namespace bench
