// A frame of every built level as the program runs it: one fixed step plus a draw, through the
// level runner over the real game data on an offscreen window. Draw calls, and the vertices and
// triangles they sent, are read once the frame is shown (a software GL's cost follows the
// triangles); allocations are counted on the game thread, C++ and C alike, the GL driver's own C
// allocations apart from the game's. Each level is one benchmark, "BM_LevelFrame_<level>";
// "BM_LevelFramesAgainstLevel1" measures them all against level 1 side by side.

#include "c_allocations.hpp"
#include "core/level_library.hpp"
#include "lvl/modules.hpp"
#include "support/allocations.hpp"
#include "support/median.hpp"
#include "support/started_game.hpp"

#include <benchmark/benchmark.h>
#include <cctype>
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

void levelFrame(benchmark::State& state, const std::string& level) {
    bench::StartedGame game("bench_frame");
    Value name(level);
    game.app.state.push("states.play", {&name, 1});
    // Past the curtain, the machine's start and the first tips, so every part moves and draws
    // and the letters the tips show are in the font's cache.
    for (int i = 0; i < 8 * 60; ++i) {
        game.frame();
    }
    double cpu = 0;
    double calls = 0, vertices = 0, triangles = 0;
    const marbellow::test::AllocationCount allocations;
    const bench::CAllocationCount cAllocations;
    for (auto _ : state) {
        const double start = cpuSeconds();
        game.frame();
        cpu += cpuSeconds() - start;
        calls += game.renderer.lastFrameDrawCalls();
        vertices += static_cast<double>(game.renderer.lastFrameVertices());
        triangles += static_cast<double>(game.renderer.lastFrameTriangles());
    }
    // Read before the counters are set, whose own map nodes would count.
    const auto cppCount = static_cast<double>(allocations.count());
    const auto cDriverCount = static_cast<double>(cAllocations.driverCount());
    const auto cCount = static_cast<double>(cAllocations.count()) - cDriverCount;
    const auto n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["draw_calls"] = calls / n;
    state.counters["vertices"] = vertices / n;
    state.counters["triangles"] = triangles / n;
    state.counters["allocs/frame"] = cppCount / n;
    state.counters["c_allocs/frame"] = cCount / n;
    state.counters["gl_c_allocs/frame"] = cDriverCount / n;
}

// Every level's frame against level 1's, side by side: each iteration is a round that visits
// every level in turn and times the same number of its frames, so a change of the machine's pace
// falls on all alike. Counter "<level>/1" is the median over the rounds of the level's game-thread
// CPU over level 1's in the same round: a burst of other work on the machine lands in one round's
// window of one level, and would sway a ratio of sums over all rounds.
void levelsAgainstLevel1(benchmark::State& state, const std::vector<std::string>& levels) {
    constexpr int kWarmFrames = 4 * 60;
    constexpr int kTimedFrames = 120;
    bench::StartedGame game("bench_frame_rounds");
    Value first(levels.front());
    game.app.state.push("states.play", {&first, 1});
    std::vector<std::vector<double>> ratios(levels.size());
    std::vector<double> cpu(levels.size(), 0);
    for (auto _ : state) {
        for (std::size_t k = 0; k < levels.size(); ++k) {
            Value name(levels[k]);
            game.app.state.call("load", {&name, 1});
            for (int i = 0; i < kWarmFrames; ++i) {
                game.frame();
            }
            const double start = cpuSeconds();
            for (int i = 0; i < kTimedFrames; ++i) {
                game.frame();
            }
            cpu[k] = cpuSeconds() - start;
        }
        for (std::size_t k = 1; k < levels.size(); ++k) {
            ratios[k].push_back(cpu[k] / cpu[0]);
        }
    }
    for (std::size_t k = 1; k < levels.size(); ++k) {
        state.counters[levels[k] + "/1"] = test::median(ratios[k]);
    }
}

// The numbered levels of the module table, then the pinball table, whose frame is held to level
// 1's cost; the other scenes have frames of their own kind.
std::vector<std::string> builtLevels() {
    LevelLibrary library;
    defineLevels(library, kit::Services{});
    std::vector<std::string> levels;
    for (const std::string& name : library.names()) {
        if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.front()))) {
            levels.push_back(name);
        }
    }
    if (library.has("pinball")) {
        levels.push_back("pinball");
    }
    return levels;
}

} // namespace

int main(int argc, char** argv) {
    for (const std::string& level : builtLevels()) {
        benchmark::RegisterBenchmark(("BM_LevelFrame_" + level).c_str(), levelFrame, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(600);
    }
    const std::vector<std::string> levels = builtLevels();
    if (levels.size() > 1 && levels.front() == "1") {
        // Its rounds already interleave the levels; one run of five is its figure.
        benchmark::RegisterBenchmark("BM_LevelFramesAgainstLevel1", levelsAgainstLevel1, levels)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->Repetitions(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
