// Start-up: from opening the window to the end of loading, through the splash, with the splash's
// own waits taken out (each frame passes ten seconds, so the intro is one frame). The title scene
// is not part of it yet: the run stops when the splash starts its outro.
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
#include <cstdlib>
#include <filesystem>

namespace {

using namespace marbellow;

std::string dataFolder() {
    if (const char* data = std::getenv("MARBELLOW_DATA")) {
        return data;
    }
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../data").string();
}

void BM_StartupToLoadingComplete(benchmark::State& state) {
    Console::setSink([](std::string_view) {});
    const std::string data = dataFolder();
    const auto save = std::filesystem::temp_directory_path() / "marbellow_bench_startup";
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(save);
        platform::SystemClock clock;
        platform::SystemRandom random{1};
        platform::FileSystem fs({data, save.string(), "marbellow"});
        Env env;
        Options op;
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
            Value dt(10.0);
            frames = 0;
            while (splash.mode() != Splash::Mode::outro) {
                app.state.call("update", {&dt, 1});
                renderer.clear();
                app.state.call("draw");
                renderer.present();
                mixer->update();
                ++frames;
            }
            app.state.pop();
        }
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(save);
    Console::setSink({});
}
BENCHMARK(BM_StartupToLoadingComplete)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
