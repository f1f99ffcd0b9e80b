// The per-frame walk of a busy level's objects: 500 animated ants and 100 interactive objects.
#include "core/audio/sfx.hpp"
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "core/visuals/assets.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "support/allocations.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>

namespace {

using namespace marbellow;

// A ground and 100 static buttons, one interactive object on each.
std::string worldText() {
    std::ostringstream out;
    out << "return {{\n{[0]=\"G\", x=0, y=0},\n";
    for (int i = 1; i <= 100; ++i) {
        // Buttons lie in rows of ten, 0.5 apart across and 0.3 apart upwards. Button 25 has column
        // 5 and row 2, so x = 0 and y = -0.9; button 100 falls in column 0 of row 10, at x = -2.5
        // and y = 1.5.
        out << "{[0]=\"B\", id=" << i << ", type=\"s\", x=" << -2.5 + (i % 10) * 0.5
            << ", y=" << -1.5 + (i / 10) * 0.3 << ", {[0]=\"F\", type=\"c\", {[0]=\"R\", 0.1}}},\n";
    }
    out << "}}\n";
    return out.str();
}

TablePtr record(std::initializer_list<std::pair<const char*, Value>> fields) {
    TablePtr t = Table::make();
    for (const auto& [key, value] : fields) {
        t->set(key, value);
    }
    return t;
}

// `Game::sync` of the level without drawing its view, after a second of frames; "allocs/frame"
// counts the heap allocations of a frame in the steady state.
void syncObjects(benchmark::State& state) {
    // Swallows console output, so log lines do not mix with the benchmark's report.
    Console::setSink([](std::string_view) {});
    platform::WindowConfig config;
    config.title = "objects bench";
    config.fullscreen = false;
    config.positioned = true;
    config.width = 960;
    config.height = 540;
    auto window = platform::Window::create(config);
    platform::Renderer renderer(*window);
    // The game data is looked for in the directory MARBELLOW_DATA names, or in "data" under the
    // working directory if it is unset.
    const char* data = std::getenv("MARBELLOW_DATA");
    platform::FileSystem fs(
        {data ? data : "data", std::filesystem::temp_directory_path().string(), "marbellow"});
    platform::SystemClock clock;
    // A fixed seed, so runs draw from the same random sequence.
    platform::SystemRandom random(3);
    auto mixer = platform::Mixer::silent();
    Env env;
    Options op;
    App app(fs, clock, random, env, op);
    app.mixer = mixer.get();
    Options options;
    Assets assets(app);
    assets.paths["png"] = "gfx/png/500";
    assets.paths["ser"] = "gfx/ser";
    Sfx sfx(app, assets);
    sfx.addAll();

    GameServices services;
    const Value world = literal::parse(worldText(), "objects.ser").value;
    // Returns the generated world whatever path is asked for. It is parsed once and captured by
    // reference, so `world` has to outlive the game; being declared earlier, it is destroyed
    // later.
    services.load = [&world](std::string_view) { return world; };
    services.playSound = [&sfx](std::string_view group, double factor) {
        return sfx.playSound(group, factor);
    };
    services.media.assets = &assets;
    services.media.random = &random;
    services.media.options = &options;
    services.media.mixer = mixer.get();
    services.media.ppm = 500;
    // The services are moved into the game, so they must be complete by now; the local `services`
    // is not to be used afterwards.
    Game game(std::move(services));

    auto def = std::make_shared<LevelDef>();
    def->data = record({{"title", "objects"}, {"map", "objects.ser"}});
    def->obj = Table::make();
    def->obj->push(record({{"type", "ants"}, {"layer", 2}, {"count", 500}}));
    TablePtr buttons = record({{"type", "interactive"}});
    for (int i = 1; i <= 100; ++i) {
        // These are the body ids 1 to 100 that `worldText` wrote; the two loops must keep the same
        // range.
        buttons->push(i);
    }
    def->obj->push(buttons);
    LevelPtr lvl = game.load(def);
    game.lvl = lvl;

    const double dt = 1.0 / 60;
    // Updates and syncs together for 60 steps, so the objects are past their start when counting
    // begins.
    for (int i = 0; i < 60; ++i) {
        game.update(*lvl, dt);
        game.sync(*lvl, dt);
    }
    long frames = 0;
    const marbellow::test::AllocationCount allocations;
    for (auto _ : state) {
        // Only the sync is measured: without `update` in the loop, the physics step and the game's
        // own step stay out of both the time and the allocation count.
        game.sync(*lvl, dt);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(lvl->objects().size());
    // The level is unloaded first, then both handles to it are dropped, so neither still holds it
    // when the garbage is collected.
    game.unload(lvl);
    game.lvl.reset();
    lvl.reset();
    game.collectGarbage();
}
BENCHMARK(syncObjects)->Unit(benchmark::kMillisecond);

} // namespace
