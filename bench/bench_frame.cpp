// A level-1 frame as the program runs it: one fixed step plus a draw, through the level runner
// over the real game data on an offscreen window.

#include "core/loader.hpp"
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
#include "utils/host/app.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

using namespace marbellow;

// The game thread's own time: a software GL driver rasterises on threads of its own, which
// stand in for the GPU.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Level1Frame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    Console::setSink([](std::string_view) {});
    const char* data = std::getenv("MARBELLOW_DATA");
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "bench_frame";
    std::filesystem::create_directories(save);

    auto window = platform::Window::create({"bench", false, true, 0, 0, 1280, 720, false});
    platform::Renderer renderer(*window);
    auto mixer = platform::Mixer::open(false);
    platform::SystemClock clock;
    platform::SystemRandom random(9);
    platform::FileSystem fs({data ? data : "build/data", save.string(), "marbellow"});
    Env env;
    Options op;
    App app(fs, clock, random, env, op);
    Runtime runtime(renderer);
    app.window = window.get();
    app.mixer = mixer.get();
    app.dw = 1920;
    app.dh = 1080;
    std::tie(app.w, app.h) = window->drawableSize();
    defineStates(app, runtime);
    defineLevels(app, runtime);
    Routine task = startupLoader(app, runtime);
    for (;;) {
        const Routine::Outcome outcome = task.resume();
        if (outcome.kind == Routine::Outcome::Kind::failed) {
            state.SkipWithError(outcome.failure.c_str());
            return;
        }
        if (outcome.kind == Routine::Outcome::Kind::finished) {
            break;
        }
    }
    Value name("1");
    app.state.push("states.play", {&name, 1});

    Value dt(1.0 / 60);
    const auto frame = [&] {
        app.state.call("update", {&dt, 1});
        renderer.clear();
        app.state.call("draw", {&dt, 1});
        const int calls = renderer.drawCalls();
        renderer.present();
        app.state.collect();
        ++app.tick;
        return calls;
    };
    // Past the curtain and the machine's start, so every part moves and draws.
    for (int i = 0; i < 4 * 60; ++i) {
        frame();
    }
    double cpu = 0;
    double calls = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        calls += frame();
        cpu += cpuSeconds() - start;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["draw_calls"] = calls / n;
    while (app.state.top()) {
        app.state.pop();
    }
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
