// A level-1 frame as the program runs it: one fixed step plus a draw, through the level runner
// over the real game data on an offscreen window. Draw calls are read once the frame is shown;
// allocations are counted on the game thread, C++ and C alike.

#include "c_allocations.hpp"
#include "support/allocations.hpp"
#include "support/started_game.hpp"

#include <benchmark/benchmark.h>
#include <ctime>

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
    bench::StartedGame game("bench_frame");
    Value name("1");
    game.app.state.push("states.play", {&name, 1});
    // Past the curtain and the machine's start, so every part moves and draws.
    for (int i = 0; i < 4 * 60; ++i) {
        game.frame();
    }
    double cpu = 0;
    double calls = 0;
    const marbellow::test::AllocationCount allocations;
    const bench::CAllocationCount cAllocations;
    for (auto _ : state) {
        const double start = cpuSeconds();
        game.frame();
        cpu += cpuSeconds() - start;
        calls += game.renderer.lastFrameDrawCalls();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["draw_calls"] = calls / n;
    state.counters["allocs/frame"] = static_cast<double>(allocations.count()) / n;
    state.counters["c_allocs/frame"] = static_cast<double>(cAllocations.count()) / n;
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
