#include "platform/graphics/mesh.hpp"
#include "platform/graphics/shader.hpp"
#include "platform/graphics/text.hpp"
#include "platform_graphics/support/gl_frame.hpp"
#include "support/allocations.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace platform::test {
namespace {

using Batching = GlFrame;
using marbellow::test::AllocationCount;

TEST_F(Batching, SpritesOfOneTextureGoOutInOneDrawCall) {
    Image image(quadrantPixels(8));
    for (int i = 0; i < 500; ++i) {
        // Colour and transform changes ride along in the vertices.
        renderer->setColor(1, static_cast<float>(i % 7) / 7, 1, 0.5f);
        renderer->push();
        renderer->rotate(i * 0.01);
        renderer->draw(image, Placement{static_cast<double>(i % 300), 10, 0.1 * i, 2, 2, 4, 4});
        renderer->pop();
    }
    renderer->flush();
    EXPECT_EQ(renderer->drawCalls(), 1);
    renderer->present();
    EXPECT_EQ(renderer->lastFrameDrawCalls(), 1);
    EXPECT_EQ(renderer->drawCalls(), 0);
}

TEST_F(Batching, AStateChangeStartsANewDrawCall) {
    Image first(quadrantPixels(8)), second(quadrantPixels(8));
    for (int i = 0; i < 40; ++i) {
        renderer->draw(i % 2 ? second : first, Placement{static_cast<double>(i), 0});
    }
    renderer->flush();
    EXPECT_EQ(renderer->drawCalls(), 40);

    std::string error;
    auto shader = Shader::compile(
        *renderer, "vec4 effect(vec4 c, sampler2D t, vec2 uv) { return c * texture(t, uv); }",
        &error);
    ASSERT_TRUE(shader) << error;
    struct Case {
        const char* what;
        void (*change)(Renderer&, Shader&);
    };
    const Case cases[] = {
        {"blend mode", [](Renderer& r, Shader&) { r.setBlendMode(BlendMode::add); }},
        {"shader", [](Renderer& r, Shader& s) { r.setShader(&s); }},
        {"scissor",
         [](Renderer& r, Shader&) {
             r.setScissor({0, 0, 50, 50});
         }},
    };
    for (const Case& c : cases) {
        renderer->reset();
        renderer->present();
        renderer->draw(first);
        c.change(*renderer, *shader);
        renderer->draw(first);
        renderer->flush();
        EXPECT_EQ(renderer->drawCalls(), 2) << c.what;
    }
    // A uniform sent between two draws through the shader keeps the first draw's value.
    renderer->reset();
    renderer->present();
    renderer->setShader(&*shader);
    renderer->draw(first);
    Shader uniforms = *Shader::compile(
        *renderer, "uniform float k; vec4 effect(vec4 c, sampler2D t, vec2 uv) { return c * k; }");
    renderer->setShader(&uniforms);
    renderer->draw(first);
    uniforms.send("k", 0.5f);
    renderer->draw(first);
    renderer->flush();
    EXPECT_EQ(renderer->drawCalls(), 3);
}

TEST_F(Batching, MeshesShapesAndLinesShareOneCall) {
    std::vector<Vec2> triangle{{0, 0}, {10, 0}, {0, 10}};
    Mesh mesh = Mesh::fromPositions(triangle);
    renderer->draw(mesh, Placement{5, 5});
    renderer->rectangle(DrawMode::fill, 0, 0, 10, 10);
    renderer->roundedRectangle(DrawMode::fill, 20, 20, 40, 30, 8);
    renderer->polygon(DrawMode::line, triangle);
    renderer->line(0, 0, 100, 100);
    renderer->points(triangle);
    renderer->flush();
    EXPECT_EQ(renderer->drawCalls(), 1);
}

// A disc drawn as a fan shares its hub and rim among its triangles: it sends each vertex once and
// covers the same pixels as its triangles drawn one by one. Corners in the same place with other
// colours stay apart.
TEST_F(Batching, AMeshSendsItsSharedVerticesOnce) {
    constexpr int sides = 40;
    std::vector<Vec2> disc{{0, 0}};
    for (int i = 0; i <= sides; ++i) {
        double angle = 2 * 3.141592653589793 * i / sides;
        disc.push_back({50 * std::cos(angle), 50 * std::sin(angle)});
    }
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Two triangles over one square, half red and half blue, meeting on the diagonal.
    const std::vector<Vertex> halves{{0, 0, 0, 0, red},  {40, 0, 0, 0, red},   {40, 40, 0, 0, red},
                                     {0, 0, 0, 0, blue}, {40, 40, 0, 0, blue}, {0, 40, 0, 0, blue}};
    auto drawFrame = [&](bool whole) {
        renderer->clear();
        // A shape ahead of the meshes in the same batch moves their first index.
        renderer->rectangle(DrawMode::fill, 200, 10, 20, 20);
        renderer->setColor(0.5f, 1, 0.5f);
        if (whole) {
            renderer->draw(Mesh::fromPositions(disc, MeshMode::fan), Placement{80, 80});
        } else {
            for (int i = 1; i <= sides; ++i) {
                std::vector<Vec2> triangle{disc[0], disc[i], disc[i + 1]};
                renderer->draw(Mesh::fromPositions(triangle), Placement{80, 80});
            }
        }
        renderer->setColor(1, 1, 1);
        renderer->draw(Mesh(halves), Placement{200, 150});
        renderer->flush();
        std::pair drawn{frame(), renderer->verticesSent()};
        renderer->present();
        return drawn;
    };
    auto [apart, apartVertices] = drawFrame(false);
    auto [whole, wholeVertices] = drawFrame(true);
    EXPECT_EQ(apartVertices, 4u + 3 * sides + 6);
    EXPECT_EQ(wholeVertices, 4u + sides + 2 + 6);
    EXPECT_EQ(whole.pixels, apart.pixels);
    EXPECT_TRUE(colourNear(whole, 80, 80, {128, 255, 128, 255}));
    EXPECT_TRUE(colourNear(whole, 210, 20, {255, 255, 255, 255}));
    EXPECT_TRUE(colourNear(whole, 230, 155, {255, 0, 0, 255}));
    EXPECT_TRUE(colourNear(whole, 205, 180, {0, 0, 255, 255}));
}

// A mesh drawn small takes the coarsest version whose gap stays under a quarter of a pixel, by the
// most any axis of the renderer's transform and the placement together stretches it.
TEST_F(Batching, AMeshDrawnSmallSendsItsCoarsestUnseenVersion) {
    auto disc = [](int sides) {
        std::vector<Vec2> fan{{0, 0}};
        for (int i = 0; i <= sides; ++i) {
            double angle = 2 * 3.141592653589793 * i / sides;
            fan.push_back({100 * std::cos(angle), 100 * std::sin(angle)});
        }
        return Mesh::fromPositions(fan, MeshMode::fan);
    };
    Mesh mesh = disc(64);
    mesh.addCoarser(0.5, disc(32));
    mesh.addCoarser(2, disc(16));
    struct Case {
        const char* what;
        double view; // the renderer's own scale
        Placement placement;
        std::size_t triangles;
    };
    const Case cases[] = {
        {"full size", 1, {120, 120}, 64},
        {"half size", 1, {120, 120, 0, 0.5, 0.5}, 32},
        {"a tenth, turned", 1, {120, 120, 1, 0.1, 0.1}, 16},
        {"a tenth across, whole along", 1, {120, 120, 0, 0.1, 1}, 64},
        {"the view's tenth at twice the size", 0.1, {1200, 1200, 0, 2, 2}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->clear();
        renderer->push();
        renderer->scale(c.view, c.view);
        renderer->draw(mesh, c.placement);
        renderer->pop();
        renderer->present();
        EXPECT_EQ(renderer->lastFrameTriangles(), c.triangles);
        EXPECT_EQ(mesh.trianglesDrawnAt(
                      largestStretch(Transform::scaling(c.view, c.view) * c.placement.matrix())),
                  c.triangles);
    }
}

TEST_F(Batching, ASteadyFrameAllocatesNothing) {
    if (!AllocationCount::available()) {
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    }
    Image image(quadrantPixels(8));
    std::vector<Vec2> triangle{{0, 0}, {10, 0}, {0, 10}};
    Mesh mesh = Mesh::fromPositions(triangle);
    Font font({faceFromFile(latinFont)}, 16);
    Text label(font, "Score 120");
    auto drawFrame = [&] {
        renderer->clear();
        for (int i = 0; i < 3000; ++i) {
            renderer->push();
            renderer->translate(i % 300, i % 200);
            renderer->draw(image, Placement{0, 0, 0.3, 1, 1, 4, 4});
            renderer->draw(image, Quad{0, 0, 16, 16, Wrap::repeat}, Placement{});
            renderer->pop();
        }
        renderer->draw(mesh, Placement{5, 5});
        renderer->roundedRectangle(DrawMode::fill, 20, 20, 100, 40, 10);
        renderer->polyline(triangle);
        renderer->print(font, "Latin text, wrapped to a width", 10, 100);
        renderer->printWrapped(font, "Latin text, wrapped to a width", 10, 140, 80, Align::right);
        renderer->draw(label, Placement{10, 200});
        renderer->present();
    };
    drawFrame(); // the first frame sizes the buffers and fills the glyph atlas
    {
        AllocationCount counted; // the count sees an allocation, so a zero below means none
        std::string longText(100, 'x');
        ASSERT_GE(counted.count(), 1u) << longText;
    }
    AllocationCount allocations;
    drawFrame();
    EXPECT_EQ(allocations.count(), 0u);
}

// Many batches in one frame, more than the store of vertices and indices holds, then one batch
// larger than the store: every batch lands where it was drawn, in its own colour.
TEST_F(Batching, EveryBatchOfALongFrameDrawsItsOwnVertices) {
    struct Run {
        int batches, rectsPerBatch;
    };
    const Run runs[] = {{90, 100}, {1, 7000}, {30, 71}};
    auto colourOf = [](int batch) {
        return Rgba{(batch % 4) * 85, (batch / 4 % 4) * 85, (batch / 16 % 4) * 85, 255};
    };
    renderer->clear();
    std::vector<int> batchOfPixel;
    int calls = 0;
    for (const Run& run : runs) {
        for (int b = 0; b < run.batches; ++b, ++calls) {
            const int batch = calls;
            const Rgba c = colourOf(batch);
            renderer->setBlendMode(batch % 2 ? BlendMode::add : BlendMode::alpha);
            renderer->setColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
            for (int i = 0; i < run.rectsPerBatch; ++i) {
                const int pixel = static_cast<int>(batchOfPixel.size());
                renderer->rectangle(DrawMode::fill, pixel % width, pixel / width, 1, 1);
                batchOfPixel.push_back(batch);
            }
        }
    }
    ASSERT_LE(batchOfPixel.size(), static_cast<std::size_t>(width * height));
    ImageData image = frame();
    EXPECT_EQ(renderer->drawCalls(), calls);
    int wrong = 0;
    for (std::size_t pixel = 0; pixel < batchOfPixel.size(); ++pixel) {
        const int x = static_cast<int>(pixel) % width, y = static_cast<int>(pixel) / width;
        if (!colourNear(image, x, y, colourOf(batchOfPixel[pixel]))) {
            if (++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " of batch " << batchOfPixel[pixel];
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace platform::test
