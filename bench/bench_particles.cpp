// The per-frame cost of a particle effect.
#include "core/visuals/particles.hpp"
#include "platform/clock.hpp"
#include "platform/random.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace marbellow;

class StepClock final : public platform::Clock {
  public:
    double now = 0;
    double seconds() const override { return now; }
    std::int64_t processorMilliseconds() const override { return 0; }
    platform::LocalTime localTime() const override { return {}; }
};

// A steady stream: every frame a 16-particle trail is emitted and the effect synced, with about
// 500 particles alive.
void BM_ParticleFrame(benchmark::State& state) {
    StepClock clock;
    platform::SystemRandom random(7);
    ParticlePool pool(1000);
    auto layer = std::make_shared<scene::Layer>(0, 0);
    ParticleEffect fx(pool, layer, ParticleGraphic{}, clock, random);
    fx.lifetime(0.5, 0.5);
    fx.scale(0.25, 2, 0.5);
    fx.alpha(1, 0, 0);
    fx.gravity(0, 0.1);
    for (auto _ : state) {
        clock.now += 1.0 / 60;
        fx.emitTrail(16, 1.0 / 60, 0, 0, 1, 1, 0.1, 0.2);
        fx.sync();
    }
    state.counters["alive"] = static_cast<double>(fx.active().size());
}
BENCHMARK(BM_ParticleFrame);

} // namespace
