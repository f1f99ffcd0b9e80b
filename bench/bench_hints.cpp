// The level runner and the menu draw the tip balloon on every frame.
#include "core/level/hints.hpp"
#include "platform/graphics/font.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/window.hpp"
#include "support/allocations.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>

namespace {

platform::FontFace face(const char* path) {
    // Reads the whole file in binary. A path that cannot be opened yields an empty byte list here
    // rather than an error.
    std::ifstream in(path, std::ios::binary);
    return platform::FontFace::fromBytes(
        {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// One balloon drawn per frame; "allocs/frame" counts the heap allocations of a drawn frame.
void drawBalloon(benchmark::State& state) {
    platform::WindowConfig config;
    config.title = "hints bench";
    config.fullscreen = false;
    config.positioned = true;
    config.width = 1280;
    config.height = 720;
    auto window = platform::Window::create(config);
    platform::Renderer renderer(*window);
    platform::Font small({face("/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf")}, 24);
    marbellow::HintFonts fonts{&small, &small};
    marbellow::Hints hints(fonts, [] { return std::pair{1280, 720}; });
    hints.balloon("Pull the plunger back and let go\nto launch the ball", 600, 500, 0, -80);
    // One balloon is drawn and presented before the count starts, so what only the first drawing
    // allocates stays out of "allocs/frame".
    hints.draw(renderer, 0.016);
    renderer.present();
    long frames = 0;
    const marbellow::test::AllocationCount allocations;
    for (auto _ : state) {
        // x runs from 600 to 649 and starts over: frame 49 gives 649, frame 50 gives 600 again.
        // The balloon thus changes place between frames while its text stays the same.
        hints.move(600 + static_cast<double>(frames % 50), 500, 0, -80);
        benchmark::DoNotOptimize(hints.draw(renderer, 0.016));
        // Flushed but not presented, so the loop does not wait on showing the window.
        renderer.flush();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(frames);
}
BENCHMARK(drawBalloon);

} // namespace
