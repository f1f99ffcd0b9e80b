// The loading phase of start-up: the splash's frames between its intro and its outro, drawn as
// the program draws them. Wall time, timed by hand around exactly those frames; each run is a
// fresh program, so the median is the figure to read. (Level changes are timed by bench_level.)
#include "core/runtime.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "lvl/modules.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "states/registry.hpp"
#include "states/splash.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/log.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using namespace marbellow;
using Wall = std::chrono::steady_clock;

std::string dataFolder() {
    if (const char* data = std::getenv("MARBELLOW_DATA")) {
        return data;
    }
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../data").string();
}

double since(Wall::time_point start) {
    return std::chrono::duration<double>(Wall::now() - start).count();
}

// One program run up to its first title frame; `measure` gets the app and a frame function.
void runGame(const std::function<void(App&, Splash&, const std::function<void()>&)>& measure) {
    const std::string data = dataFolder();
    const auto save = std::filesystem::temp_directory_path() / "marbellow_bench_startup_phase";
    std::filesystem::remove_all(save);
    platform::SystemClock clock;
    platform::SystemRandom random{1};
    platform::FileSystem fs({data, save.string(), "marbellow"});
    Env env;
    Options op;
    op.language = "en";
    // The image set of a 1080-pixel desktop (the offscreen driver's desktop would give 250).
    op.ppm = 500;
    App app(fs, clock, random, env, op);
    auto mixer = platform::Mixer::open(true);
    app.mixer = mixer.get();
    auto window = platform::Window::create({"bench", false, true, 0, 0, 1280, 720});
    app.window = window.get();
    std::tie(app.dw, app.dh) = window->desktopSize();
    std::tie(app.w, app.h) = window->drawableSize();
    {
        platform::Renderer renderer(*window);
        Runtime runtime(renderer);
        defineStates(app, runtime);
        defineLevels(app, runtime);
        app.state.push("states.splash");
        auto& splash = dynamic_cast<Splash&>(*app.state.top());
        const std::function<void()> frame = [&] {
            Value dt(10.0);
            app.state.call("update", {&dt, 1});
            const Splash* loading = loadingSplash(app.state);
            if (!loading || !loading->pictureStillShown()) {
                renderer.clear();
                app.state.call("draw");
                renderer.present();
            }
            mixer->update();
            app.state.collect();
        };
        measure(app, splash, frame);
        while (app.state.size() > 0) {
            app.state.pop();
        }
    }
    std::filesystem::remove_all(save);
}

void BM_LoadingPhase(benchmark::State& state) {
    Console::setSink([](std::string_view) {});
    for (auto _ : state) {
        double seconds = 0;
        runGame([&](App&, Splash& splash, const std::function<void()>& frame) {
            while (splash.mode() != Splash::Mode::loading) {
                frame();
            }
            const auto start = Wall::now();
            while (splash.mode() != Splash::Mode::outro) {
                frame();
            }
            seconds = since(start);
        });
        state.SetIterationTime(seconds);
    }
    Console::setSink({});
}
BENCHMARK(BM_LoadingPhase)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace
