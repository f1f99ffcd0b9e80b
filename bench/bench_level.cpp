// What the game adds to the physics step, and what a level change costs. The game's update and
// a bare step of the same world take turns in one loop, so both see the same machine.
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "support/busy_level.hpp"
#include "support/busy_level_world.hpp"
#include "support/started_game.hpp"
#include "utils/pure/literal.hpp"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace marbellow;
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Steps `lvl` through the game (`synced`: its update and then its sync, which draws nothing
// without a renderer) and `bare`, a second copy of the same level, only through its world; each
// goes first every other step. "world_ms" is Box2D's own timing of the game's world step, so
// "code_ms" is the game's time beyond its physics even where its machines, moving, make its
// world dearer than the bare copy's.
void interleave(benchmark::State& state, Game& game, Level& lvl, Level& bare, bool synced = false) {
    const double dt = 1.0 / 60;
    const int vi = game.services.viterations, pi = game.services.piterations;
    Clock::duration gameTime{}, physicsTime{};
    auto timed = [](auto&& step) {
        const auto start = Clock::now();
        step();
        return Clock::now() - start;
    };
    auto stepGame = [&] {
        game.update(lvl, dt);
        if (synced) {
            game.sync(lvl, dt);
        }
    };
    auto stepBare = [&] { bare.world->step(dt, vi, pi); };
    double worldMs = 0;
    auto gameTurn = [&] {
        gameTime += timed(stepGame);
        worldMs += lvl.world->raw().GetProfile().step;
    };
    bool gameFirst = true;
    for (auto _ : state) {
        if (gameFirst) {
            gameTurn();
            physicsTime += timed(stepBare);
        } else {
            physicsTime += timed(stepBare);
            gameTurn();
        }
        gameFirst = !gameFirst;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = milliseconds(gameTime) / n;
    state.counters["physics_ms"] = milliseconds(physicsTime) / n;
    state.counters["game/physics"] = milliseconds(gameTime) / milliseconds(physicsTime);
    state.counters["own_ms"] = (milliseconds(gameTime) - milliseconds(physicsTime)) / n;
    state.counters["world_ms"] = worldMs / n;
    state.counters["code_ms"] = milliseconds(gameTime) / n - worldMs / n;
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

// The busy level in the started game, its world file given in place of a level's map. Its
// machines run as in play: the hands drag the sliders, the pendulums fire their triggers, the
// trapdoors those open drop and close again on their motors, the swarms fly. The game's side
// also syncs the level each step, without drawing, as the swarms move there. The bare copy's
// machines stand still, so its world is the cheaper one: "own_ms" holds the dearer physics of
// the moving machines too, "code_ms" only the game's code. "triggers/step" and "doors/step" count
// the functions the triggers fired and the trapdoors those opened.
void BM_GameOverBusyLevel(benchmark::State& state) {
    bench::StartedGame started("bench_level_busy");
    Game& game = *started.runtime.game;
    const GameServices kept = game.services;
    const Value world = literal::parse(bench::busy::worldText(), "busy.ser").value;
    game.services.load = [world, load = kept.load](std::string_view path) {
        return path == "lvl/ser/busy.ser" ? world : load(path);
    };
    const bench::busy::Setup busy = bench::busy::level();
    game.services.pointer = [hands = busy.hands](const Value& id) { return hands->window(id); };
    game.services.renderer = nullptr;
    LevelPtr lvl = game.load(busy.def);
    LevelPtr bare = game.load(busy.def);
    const double dt = 1.0 / 60;
    for (int i = 0; i < 60; ++i) {
        game.update(*lvl, dt);
        game.sync(*lvl, dt);
        bare->world->step(dt, game.services.viterations, game.services.piterations);
    }
    const bench::busy::Tally before = *busy.tally;
    interleave(state, game, *lvl, *bare, true);
    const auto n = static_cast<double>(state.iterations());
    state.counters["triggers/step"] = static_cast<double>(busy.tally->passes - before.passes) / n;
    state.counters["doors/step"] =
        static_cast<double>(busy.tally->doorsOpened - before.doorsOpened) / n;
    game.unload(lvl);
    game.unload(bare);
    lvl.reset();
    bare.reset();
    game.collectGarbage();
    game.services = kept;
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
