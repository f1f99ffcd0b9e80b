/*
 * Starts the program, runs its frame loop and shuts it down. runProgram reads the arguments,
 * builds the services and the App, and hands over to runFrames, which opens sound and window and
 * then repeats the same round: pump events, update, draw, collect, wait. Events and frames reach
 * the game through MainCallbacks, which passes them to the state stack. After a quit request the
 * states leave first, then the options are saved, and only then are the window and mixer let go.
 */
#include "main.hpp"

#include "conf.hpp"
#include "core/runtime.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "lvl/modules.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/error.hpp"
#include "platform/frame_pacer.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "states/registry.hpp"
#include "states/splash.hpp"
#include "utils/host/app.hpp"
#include "utils/host/input/touch.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"
#include "utils/pure/profile.hpp"

#include <algorithm>
#include <filesystem>
#include <thread>

namespace marbellow {

// Needs `m_app.window` to be set. As `sync` starts at 0, the first draw gets the clock's whole
// reading as its time step.
void MainCallbacks::load() {
    m_app.sync = 0;
    m_app.tick = 0;
    platform::Window& window = *m_app.window;
    std::tie(m_app.dw, m_app.dh) = window.desktopSize();
    std::tie(m_app.w, m_app.h) = window.drawableSize();
    // Applies when the drawable area fills the whole desktop, say 1920 by 1080 on a desktop of
    // that size: the window then goes to 24 below the top.
    if (m_app.op.windowed && m_app.w == m_app.dw && m_app.h == m_app.dh) {
        window.setPosition(0, 24);
    }
    m_app.state.push("states.splash");
}

void MainCallbacks::update(double dt) {
    // Counted before the states run, so the first update already sees tick 1.
    ++m_app.tick;
    Value arg(dt);
    m_app.state.call("update", {&arg, 1});
    if (m_runtime.profile) {
        m_runtime.profile->afterUpdate(m_app.tick);
    }
}

// Measures its own step from draw to draw instead of using update's, so after skipped draws the
// step covers all the time since the last picture.
void MainCallbacks::draw() {
    double t = m_app.clock.seconds();
    Value dt(t - m_app.sync);
    m_app.sync = t;
    m_app.state.call("draw", {&dt, 1});
}

// The new size is stored first, so states that read it from the app while handling the call see
// the same numbers as the arguments.
void MainCallbacks::resize(int width, int height) {
    m_app.w = width;
    m_app.h = height;
    Value args[] = {Value(width), Value(height)};
    m_app.state.call("resize", args);
}

void MainCallbacks::quit() {
    log("quitting");
    // Ends when no state is left, so it counts on pop removing a state even if its exit throws.
    while (m_app.state.top()) {
        // A failing exit is printed; the other states still leave and the options are saved.
        try {
            m_app.state.pop();
        } catch (const std::exception& failure) {
            log(failure.what());
        }
    }
    log("saving options:", m_app.env.options);
    Options& op = m_app.op;
    // Place and size are kept only for a windowed run. Otherwise width and height become 0, while
    // `x` and `y` keep their earlier values.
    if (op.windowed) {
        auto [x, y] = m_app.window->position();
        auto [w, h] = m_app.window->size();
        op.x = x;
        op.y = y;
        op.width = w;
        op.height = h;
    } else {
        op.width = 0;
        op.height = 0;
    }
    m_app.save(m_app.env.options, writeOptions(op));
}

namespace {

// Routes the platform's events: pointers to the pointer input and keys to the key callback,
// once the loader has installed them; resizes and quit requests to the main callbacks.
class PlatformEvents final : public platform::EventSink {
  public:
    PlatformEvents(App& app, MainCallbacks& main) : m_app(app), m_main(main) {}
    bool quitting() const { return m_quit; }

    void keyPressed(const std::string& key, bool repeat) override {
        // Key repeats from holding a key down are dropped, so one press gives one call.
        if (!repeat && m_app.keypressed) {
            m_app.keypressed(key);
        }
    }
    void mousePressed(double x, double y, int button, bool fromTouch) override {
        if (m_app.input) {
            m_app.input->mousePressed(x, y, button, fromTouch);
        }
    }
    void mouseReleased(double x, double y, int button, bool fromTouch) override {
        if (m_app.input) {
            m_app.input->mouseReleased(x, y, button, fromTouch);
        }
    }
    void mouseMoved(double x, double y, bool fromTouch) override {
        if (m_app.input) {
            m_app.input->mouseMoved(x, y, fromTouch);
        }
    }
    void touchPressed(std::int64_t id, double x, double y) override {
        if (m_app.input) {
            m_app.input->touchPressed(id, x, y);
        }
    }
    void touchReleased(std::int64_t id, double x, double y) override {
        if (m_app.input) {
            m_app.input->touchReleased(id, x, y);
        }
    }
    void touchMoved(std::int64_t id, double x, double y) override {
        if (m_app.input) {
            m_app.input->touchMoved(id, x, y);
        }
    }
    void resized(int width, int height) override { m_main.resize(width, height); }
    // Only raises a flag. The frame loop reads it after pumping, so the shutdown never starts in
    // the middle of event handling.
    void quitRequested() override { m_quit = true; }

  private:
    App& m_app;
    MainCallbacks& m_main;
    bool m_quit = false;
};

// On Linux this link names the running executable: /opt/game/marbellow would give /opt/game. The
// result is empty if the link cannot be read.
std::string programFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// Without a program folder the path is relative to the working directory.
std::string defaultDataFolder() {
    std::string folder = programFolder();
    return folder.empty() ? std::string("data") : folder + "/data";
}

platform::WindowConfig windowConfig(const PlatformConfig& config) {
    platform::WindowConfig window;
    window.title = config.title;
    window.fullscreen = config.fullscreen;
    window.positioned = config.positioned;
    window.x = config.x;
    window.y = config.y;
    window.width = config.width;
    window.height = config.height;
    window.resizable = config.resizable;
    window.vsync = config.vsync;
    window.msaa = config.msaa;
    return window;
}

// A window mode the display refuses falls back to the default mode before giving up.
std::unique_ptr<platform::Window> openWindow(const PlatformConfig& config) {
    try {
        return platform::Window::create(windowConfig(config));
    } catch (const platform::Error& refused) {
        log("window refused:", refused.what());
        // Everything goes back to the defaults except vsync. If this window is refused too, the
        // error travels up to runProgram, which reports it.
        PlatformConfig fallback;
        fallback.vsync = config.vsync;
        return platform::Window::create(windowConfig(fallback));
    }
}

// The locals are destroyed in reverse order, so the renderer and runtime go before the window they
// were built on. The app only borrows `mixer` and `window` as plain pointers.
int runFrames(App& app, const PlatformConfig& config, const ProgramHooks& hooks) {
    auto mixer = platform::Mixer::open(config.audio);
    app.mixer = mixer.get();
    auto window = openWindow(config);
    app.window = window.get();
    platform::Renderer renderer(*window);
    Runtime runtime(renderer);
    defineStates(app, runtime);
    defineLevels(app, runtime);
    MainCallbacks main(app, runtime);
    PlatformEvents events(app, main);
    platform::FramePacer pacer(window->refreshRate());
    // Asks the window and not the configuration whether vsync is on. With vsync, presenting
    // already holds the loop to the display's rate, and a sleep on top would slow it down.
    const bool paced = !window->vsynced();
    main.load();
    // Read after load, so the first update is not charged with the loading time.
    double previous = app.clock.seconds();
    long long frames = 0;
    for (;;) {
        platform::Input::pump(events);
        if (events.quitting()) {
            break;
        }
        double now = app.clock.seconds();
        main.update(now - previous);
        previous = now;
        // The loader's frames hand it the processor at once, and draw only a changed picture.
        const Splash* loading = loadingSplash(app.state);
        if (!loading || !loading->pictureStillShown()) {
            renderer.clear();
            main.draw();
            renderer.present();
        }
        mixer->update();
        app.state.collect();
        app.reportSaveFailures();
        ++frames;
        if (hooks.afterFrame) {
            hooks.afterFrame(frames);
        }
        if (!paced) {
            continue;
        }
        // The pointer is only tested here and not followed, as the draw and the collect in between
        // may have changed the states. The loader's frames do not sleep.
        if (loading) {
            pacer.skipFrame(app.clock);
        } else {
            std::this_thread::sleep_for(
                std::chrono::duration<double>(pacer.waitAfterFrame(app.clock)));
        }
    }
    // quit reads the window's place and size and hands the options over for saving, so it has to
    // come before finishSaves and before the pointers are cleared.
    main.quit();
    app.finishSaves();
    app.window = nullptr;
    app.mixer = nullptr;
    return 0;
}

} // namespace

int runProgram(const std::vector<std::string>& arguments, const ProgramHooks& hooks) {
    std::string dataFolder = defaultDataFolder();
    std::string libraryFolder = programFolder();
    // Stops one short of the end, because a flag needs a value after it; a flag in last place is
    // ignored. The value itself is not skipped: "--data --libraries x" sets the data folder to
    // "--libraries" and the library folder to x. If a flag is repeated, the last one wins.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--data") {
            dataFolder = arguments[i + 1];
        } else if (arguments[i] == "--libraries") {
            std::error_code ec;
            libraryFolder = std::filesystem::absolute(arguments[i + 1], ec).string();
        }
    }
    // A missing folder is logged and cleared but does not stop the start.
    if (std::error_code ec; !std::filesystem::is_directory(dataFolder, ec)) {
        log("game data folder not found:", dataFolder);
        dataFolder.clear();
    }
    try {
        // The App is built on these objects, so they are declared before it and outlive it.
        platform::SystemClock clock;
        platform::SystemRandom random;
        platform::FileSystem fs({dataFolder, {}, "marbellow"});
        Env env;
        Options op;
        App app(fs, clock, random, env, op);
        PlatformConfig config = configure(app, arguments);
        // The configuration step starts the environment afresh.
        app.env.libraries = libraryFolder;
        // Failures during setup or in the frame loop end in the handler below, which logs and
        // shows the message and returns 1.
        return runFrames(app, config, hooks);
    } catch (const std::exception& failure) {
        log(failure.what());
        platform::Input::showError("Marbellow", failure.what());
        return 1;
    }
}

int runProgram(int argc, char** argv) {
    // Leaves out the program's own name, so `argc` has to be at least 1.
    return runProgram(std::vector<std::string>(argv + 1, argv + argc));
}

} // namespace marbellow
