#include "support/busy_world.hpp"
#include "utils/host/b2d/ser.hpp"
#include "utils/host/b2d/world.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace marbellow;

const std::string& text() {
    static const std::string t = bench::busyWorldText();
    return t;
}

void BM_LoadWorldFile(benchmark::State& state) {
    for (auto _ : state) {
        b2d::World world;
        b2d::loadText(world, text(), "lvl/ser/bench.ser");
        benchmark::DoNotOptimize(world.raw().GetBodyCount());
    }
}
BENCHMARK(BM_LoadWorldFile)->Unit(benchmark::kMillisecond);

// Both step the same loaded world, warmed up so the bodies are in contact; the ratio of the two
// is the kit's step overhead.
void stepWorld(benchmark::State& state, bool throughKit) {
    b2d::World world;
    b2d::loadText(world, text(), "lvl/ser/bench.ser");
    for (int i = 0; i < 120; ++i) {
        world.step(1.0 / 60, 8, 3);
    }
    for (auto _ : state) {
        if (throughKit) {
            world.step(1.0 / 60, 8, 3);
        } else {
            world.raw().Step(1.0f / 60, 8, 3);
        }
    }
}

void BM_StepThroughKit(benchmark::State& state) {
    stepWorld(state, true);
}
void BM_StepBox2D(benchmark::State& state) {
    stepWorld(state, false);
}
BENCHMARK(BM_StepBox2D)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_StepThroughKit)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
