// What the game adds to the physics step, and what a level change costs. The game's update and
// a bare step of the same world take turns in one loop, so both see the same machine.
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "support/busy_world.hpp"
#include "support/started_game.hpp"
#include "utils/host/b2d/ser.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace marbellow;
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Steps `lvl` through the game and `bare`, a second copy of the same level, only through its
// world; each goes first every other step.
void interleave(benchmark::State& state, Game& game, Level& lvl, Level& bare) {
    const double dt = 1.0 / 60;
    const int vi = game.services.viterations, pi = game.services.piterations;
    Clock::duration gameTime{}, physicsTime{};
    auto timed = [](auto&& step) {
        const auto start = Clock::now();
        step();
        return Clock::now() - start;
    };
    auto stepGame = [&] { game.update(lvl, dt); };
    auto stepBare = [&] { bare.world->step(dt, vi, pi); };
    bool gameFirst = true;
    for (auto _ : state) {
        if (gameFirst) {
            gameTime += timed(stepGame);
            physicsTime += timed(stepBare);
        } else {
            physicsTime += timed(stepBare);
            gameTime += timed(stepGame);
        }
        gameFirst = !gameFirst;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = milliseconds(gameTime) / n;
    state.counters["physics_ms"] = milliseconds(physicsTime) / n;
    state.counters["game/physics"] = milliseconds(gameTime) / milliseconds(physicsTime);
    state.counters["own_ms"] = (milliseconds(gameTime) - milliseconds(physicsTime)) / n;
    state.counters["objects"] = static_cast<double>(lvl.objects().size());
}

// Level 1 as the runner has it, past its curtain; the bare copy is built and stepped alongside.
// Its objects never run, so its machine stands still: "own_ms", the game's time over the bare
// step, is an upper bound of what the game's code adds.
void BM_GameOverLevel1(benchmark::State& state) {
    bench::StartedGame started("bench_level");
    Value name("1");
    started.app.state.push("states.play", {&name, 1});
    Game& game = *started.runtime.game;
    LevelPtr bare = game.load(started.runtime.levels.get("1"));
    for (int i = 0; i < 4 * 60; ++i) {
        started.frame();
        bare->world->step(1.0 / 60, game.services.viterations, game.services.piterations);
    }
    interleave(state, game, *game.lvl, *bare);
    game.unload(bare);
    bare.reset();
}
BENCHMARK(BM_GameOverLevel1)->Unit(benchmark::kMillisecond)->Iterations(3000);

const Value& busyWorldFile() {
    static const Value parsed = literal::parse(bench::busyWorldText(), "bench.ser").value;
    return parsed;
}

// An object that reads its body every step, as the machines do.
class Watcher : public obj::Base {
  public:
    static const obj::ClassInfo info;
    const obj::ClassInfo& classInfo() const override { return info; }
    void update(double) override { height += body->raw()->GetPosition().y; }
    double height = 0;
};
const obj::ClassInfo Watcher::info{"watcher", &obj::Base::info, obj::Call::update, {}, {}};

LevelDefPtr busyLevel() {
    auto def = std::make_shared<LevelDef>();
    def->data = Table::make();
    def->data->set("title", "bench");
    def->data->set("map", "bench.ser");
    def->data->set("ball", 2);
    def->music = Table::make();
    def->obj = Table::make();
    TablePtr section = Table::make();
    section->set("type", "watcher");
    for (int i = 2; i <= 101; ++i) {
        section->push(i);
    }
    def->obj->push(section);
    return def;
}

// 300 bodies, 100 joints and 100 objects that watch their bodies.
void BM_GameOverBusyLevel(benchmark::State& state) {
    Console::setSink([](std::string_view) {});
    GameServices services;
    services.load = [](std::string_view) { return busyWorldFile(); };
    Game game(std::move(services));
    game.define<Watcher>();
    LevelPtr lvl = game.load(busyLevel());
    LevelPtr bare = game.load(busyLevel());
    interleave(state, game, *lvl, *bare);
    game.unload(lvl);
    game.unload(bare);
    game.collectGarbage();
    Console::setSink({});
}
BENCHMARK(BM_GameOverBusyLevel)->Unit(benchmark::kMillisecond)->Iterations(3000);

// The load action of the runner from the title to level 1 and the frame that first shows it,
// with the level's images, meshes and sounds: cold in a freshly started game, then warm after
// going back to the title. A steady level-1 frame is timed in the same run: the part of a change
// that any frame costs, mostly the display driver's, against the change's own.
void BM_LevelChange(benchmark::State& state) {
    bench::StartedGame started("bench_level_change");
    Value title("title"), level("1");
    started.app.state.push("states.play", {&title, 1});
    auto change = [&] {
        for (int i = 0; i < 30; ++i) {
            started.frame();
        }
        const auto start = Clock::now();
        started.app.state.call("load", {&level, 1});
        started.frame();
        return Clock::now() - start;
    };
    auto steadyFrame = [&] {
        const int frames = 30;
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i) {
            started.frame();
        }
        return milliseconds(Clock::now() - start) / frames;
    };
    for (auto _ : state) {
        const Clock::duration cold = change();
        started.app.state.call("load", {&title, 1});
        const Clock::duration warm = change();
        const double frame = steadyFrame();
        state.SetIterationTime(std::chrono::duration<double>(cold).count());
        state.counters["cold_ms"] = milliseconds(cold);
        state.counters["warm_ms"] = milliseconds(warm);
        state.counters["frame_ms"] = frame;
        state.counters["cold_own_ms"] = milliseconds(cold) - frame;
        state.counters["warm_own_ms"] = milliseconds(warm) - frame;
    }
}
BENCHMARK(BM_LevelChange)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
