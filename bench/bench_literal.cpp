/*
 * Measures how fast `literal::parse` reads a large nested text, as time per parse and bytes per
 * second. The text is generated once in memory before the loop, so neither building it nor file
 * access is timed.
 */
#include "utils/pure/literal.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// About 1 MB in the shape of a world file: bodies with fixtures, polygons and joints.
std::string worldLikeText() {
    std::string text = "return {\n gravity = {0, -9.8},\n bodies = {\n";
    int id = 1;
    // Whole bodies are added until the text reaches 1,048,576 bytes, so it overshoots by less than
    // one body plus the closing joints. Body 3, for example, gets x = 0.375000 and y = -1.500000.
    while (text.size() < (1u << 20)) {
        text +=
            "  { id = " + std::to_string(id) +
            ", type = \"dynamic\", x = " + std::to_string(id * 0.125) + ", y = -" +
            std::to_string(id * 0.5) +
            ", angle = 0.785398163397, active = true,\n    fixtures = {\n"
            "      { shape = \"polygon\", friction = 0.3, density = 1.5, restitution = 0.1,"
            " category = 1, mask = 65535, group = 0,\n        points = { -0.25, -0.125,"
            " 0.25, -0.125, 0.3125, 0.0625, 0, 0.25, -0.3125, 0.0625 } },\n"
            "      { shape = \"circle\", radius = 0.0625, x = 0.1, y = -0.2, sensor = false },\n"
            "    } },\n";
        ++id;
    }
    text += " },\n joints = {\n  { id = 1, type = \"revolute\", a = 1, b = 2, x = 0.5, y = 1,"
            " motor = true, speed = -3.14159, torque = 1000 },\n },\n}\n";
    return text;
}

void BM_LiteralReader(benchmark::State& state) {
    const std::string text = worldLikeText();
    for (auto _ : state) {
        auto parsed = marbellow::literal::parse(text, "world.ser");
        benchmark::DoNotOptimize(parsed);
        // A rejected text marks the run as an error, so an early exit of the parser cannot pass as
        // a fast parse.
        if (!parsed.ok()) {
            state.SkipWithError(parsed.error.c_str());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LiteralReader)->Unit(benchmark::kMillisecond);

} // namespace
