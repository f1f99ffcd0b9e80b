/*
 * Times the same tiny function bare, with an idle profiling guard and with a listening profiler;
 * the differences between the three are the guard's cost.
 */
#include "utils/pure/profile.hpp"

#include <benchmark/benchmark.h>

namespace {

// What the guard adds to a call while no profiler listens, against the same call without it.
[[gnu::noinline]] int plain(int x) {
    // Keeps the compiler from working out the result ahead; with inlining off, a real call remains
    // to be timed.
    benchmark::DoNotOptimize(x);
    return x + 1;
}

[[gnu::noinline]] int guarded(int x) {
    MARBELLOW_PROFILE();
    benchmark::DoNotOptimize(x);
    return x + 1;
}

void BM_CallWithoutGuard(benchmark::State& state) {
    int x = 0;
    for (auto _ : state) {
        x = plain(x);
    }
    benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_CallWithoutGuard);

void BM_CallWithIdleGuard(benchmark::State& state) {
    int x = 0;
    for (auto _ : state) {
        x = guarded(x);
    }
    benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_CallWithIdleGuard);

void BM_CallWithListeningProfiler(benchmark::State& state) {
    marbellow::profile::Profiler profiler;
    // A constant clock keeps the cost of reading the time out of the figure.
    profiler.setclock([] { return 0.0; });
    profiler.hookall("script");
    profiler.start();
    int x = 0;
    for (auto _ : state) {
        x = guarded(x);
    }
    profiler.stop();
    benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_CallWithListeningProfiler);

} // namespace
