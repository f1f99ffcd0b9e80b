// CPU cost of batched sprites: 2,000 sprites of one texture per frame, each drawn the way the
// scene graph draws a sprite (save, apply its transform, draw with a placement, restore).
#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/window.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int spriteCount = 2000;

struct Scene {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<platform::Image> image;
    std::vector<platform::Transform> nodes;
    platform::Transform graphic = platform::Transform::placement(0, 0, 0, 0.5, 0.5, 8, 8);

    Scene() {
        platform::WindowConfig config;
        config.title = "bench";
        config.fullscreen = false;
        config.width = 640;
        config.height = 480;
        window = platform::Window::create(config);
        renderer = std::make_unique<platform::Renderer>(*window);
        platform::ImageData pixels{16, 16, std::vector<unsigned char>(16 * 16 * 4, 200)};
        image = std::make_unique<platform::Image>(pixels);
        for (int i = 0; i < spriteCount; ++i) {
            nodes.push_back(
                platform::Transform::placement(i % 640, (i * 7) % 480, i * 0.01, 1.5, 1.5));
        }
    }
};

void drawSprites(Scene& scene) {
    platform::Renderer& r = *scene.renderer;
    for (const platform::Transform& node : scene.nodes) {
        r.setColor(1, 1, 1, 0.8f);
        r.push();
        r.applyTransform(node);
        r.draw(*scene.image, scene.graphic);
        r.pop();
    }
}

void report(benchmark::State& state, int calls) {
    state.counters["draw_calls"] = calls;
    state.counters["sprite_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * spriteCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The renderer's own work: transforming and batching the sprites. Sending the batch to the GL
// and presenting are left out of the timing.
void BM_SpriteBatching(benchmark::State& state) {
    Scene scene;
    int calls = 0;
    for (auto _ : state) {
        drawSprites(scene);
        state.PauseTiming();
        scene.renderer->present();
        calls = scene.renderer->lastFrameDrawCalls();
        state.ResumeTiming();
    }
    report(state, calls);
}
BENCHMARK(BM_SpriteBatching)->Unit(benchmark::kMicrosecond);

// The whole frame through the GL driver. Under Mesa's software GL the driver's vertex stage runs
// on this thread, so this measures mostly the driver, not the renderer.
void BM_SpriteFrame(benchmark::State& state) {
    Scene scene;
    int calls = 0;
    for (auto _ : state) {
        drawSprites(scene);
        scene.renderer->present();
        calls = scene.renderer->lastFrameDrawCalls();
    }
    report(state, calls);
}
BENCHMARK(BM_SpriteFrame)->Unit(benchmark::kMicrosecond);

} // namespace
