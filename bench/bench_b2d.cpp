#include "support/busy_world.hpp"
#include "support/plain_world.hpp"
#include "utils/host/b2d/ser.hpp"
#include "utils/host/b2d/world.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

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

// The kit's world and a bare Box2D world built from the same file by a plain loader, stepped
// with the game's iterations in turn, so both see the same machine; warmed up so the bodies are
// in contact. "kit/box2d" is the kit's step overhead.
void BM_KitStepAgainstBox2D(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr double dt = 1.0 / 60;
    constexpr int velocityIterations = 10, positionIterations = 8;
    b2d::World kit;
    b2d::loadText(kit, text(), "lvl/ser/bench.ser");
    auto plain = bench::plainWorld(text());
    for (int i = 0; i < 120; ++i) {
        kit.step(dt, velocityIterations, positionIterations);
        plain->Step(static_cast<float>(dt), velocityIterations, positionIterations);
    }
    // Warmed up, both worlds hold the same bodies in the same places; apart, they would
    // simulate different scenes and the ratio would compare nothing.
    double apart = 0;
    for (b2Body *a = kit.raw().GetBodyList(), *b = plain->GetBodyList(); a && b;
         a = a->GetNext(), b = b->GetNext()) {
        apart =
            std::max(apart, static_cast<double>((a->GetPosition() - b->GetPosition()).Length()));
    }
    state.counters["apart_m"] = apart;
    Clock::duration kitTime{}, plainTime{};
    auto timed = [](auto&& step) {
        const auto start = Clock::now();
        step();
        return Clock::now() - start;
    };
    auto stepKit = [&] { kit.step(dt, velocityIterations, positionIterations); };
    auto stepPlain = [&] {
        plain->Step(static_cast<float>(dt), velocityIterations, positionIterations);
    };
    bool kitFirst = true;
    for (auto _ : state) {
        // Each goes first every other step, so neither always finds the other's data in cache.
        if (kitFirst) {
            kitTime += timed(stepKit);
            plainTime += timed(stepPlain);
        } else {
            plainTime += timed(stepPlain);
            kitTime += timed(stepKit);
        }
        kitFirst = !kitFirst;
    }
    const auto n = static_cast<double>(state.iterations());
    const auto us = [n](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / n;
    };
    state.counters["kit_us"] = us(kitTime);
    state.counters["box2d_us"] = us(plainTime);
    state.counters["kit/box2d"] = us(kitTime) / us(plainTime);
    state.counters["bodies"] = plain->GetBodyCount();
}
BENCHMARK(BM_KitStepAgainstBox2D)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
