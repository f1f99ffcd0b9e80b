#include "utils/host/b2d/main.hpp"
#include "utils/host/b2d/ser.hpp"

#include <benchmark/benchmark.h>
#include <sstream>

namespace {

using namespace marbellow;

// A world file of 300 bodies (balls and boxes over a chain floor) and 100 revolute joints.
std::string worldText() {
    std::ostringstream out;
    out << "return {{\n{[0]=\"G\", x=0, y=-10},\n";
    out << "{[0]=\"B\", id=1, type=\"s\", x=0, y=0, {[0]=\"F\", type=\"h\", {x=-40, y=0}, "
           "{x=0, y=-2}, {x=40, y=0}}},\n";
    for (int i = 2; i <= 300; ++i) {
        const double x = -30 + (i % 30) * 2.0;
        const double y = 2 + (i / 30) * 1.5;
        out << "{[0]=\"B\", id=" << i << ", type=\"d\", x=" << x << ", y=" << y << ", ";
        if (i % 2 == 0) {
            out << "{[0]=\"F\", type=\"c\", f=0.3, {[0]=\"R\", 0.4}}";
        } else {
            out << "{[0]=\"F\", type=\"p\", d=2, {x=-0.4, y=-0.4}, {x=0.4, y=-0.4}, "
                   "{x=0.4, y=0.4}, {x=-0.4, y=0.4}}";
        }
        out << ", {[0]=\"AD\", 0.1}},\n";
    }
    for (int j = 1; j <= 100; ++j) {
        const int a = 2 * j + 1;
        out << "{[0]=\"J\", id=" << j << ", type=\"r\", body1=" << a << ", body2=" << a + 1
            << ", {[0]=\"A1\", x=0, y=0}, {[0]=\"A2\", x=-2, y=0}, "
               "{[0]=\"LT\", l=-0.5, u=0.5, e=true}},\n";
    }
    out << "}}\n";
    return out.str();
}

const std::string& text() {
    static const std::string t = worldText();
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
