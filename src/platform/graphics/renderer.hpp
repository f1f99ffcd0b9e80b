#pragma once

#include "platform/graphics/image.hpp"
#include "platform/graphics/transform.hpp"
#include "platform/graphics/types.hpp"
#include "platform/graphics/vertex.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Window;
class Drawable;
class Texture;
class Canvas;
class Shader;
class Font;
class Text;

// 2D drawing on OpenGL 3.3 core into the window or a canvas. Coordinates are target pixels with
// y down, mapped through the current transform; the draw colour tints everything drawn.
//
// Draws are batched: consecutive draws with the same texture, wrap, blend mode and shader go out
// in one GL draw call, as indexed triangles. Transform and colour changes never break a batch; a
// change of shader, canvas or scissor sends what is pending. Destroy a drawable only when none of
// its draws is pending (between frames, or after `flush`). Everything holding GL objects (images,
// canvases, shaders, fonts that have drawn) must go before the window; shaders before the renderer.
class Renderer {
  public:
    explicit Renderer(Window& window); // the window's context must be current
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Frame. `clear` fills the current target (inside the scissor, when one is set).
    void clear(const Color& color = {0, 0, 0, 1});
    // Sends what is pending, draws into the window again if a canvas was left set, swaps the
    // window's buffers. The window's drawable size is read here and at `clear`.
    void present();
    void flush();
    int drawCalls() const { return m_drawCalls; } // since the last present
    int lastFrameDrawCalls() const { return m_lastFrameDrawCalls; }
    std::size_t verticesSent() const { return m_verticesSent; } // since the last present
    std::size_t lastFrameVertices() const { return m_lastFrameVertices; }
    std::size_t lastFrameTriangles() const { return m_lastFrameTriangles; }
    std::pair<int, int> targetSize() const;

    // State. `reset` restores the defaults: identity transform (the stack depth stays), white,
    // "alpha", no scissor, no shader, line width 1 with miter joins, point size 1. The canvas
    // stays as it is.
    void reset();
    void setColor(const Color& color) {
        m_color = color;
        m_packedColor = packColor(color);
    }
    void setColor(float r, float g, float b, float a = 1) { setColor(Color{r, g, b, a}); }
    const Color& color() const { return m_color; }
    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode blendMode() const { return m_blend; }
    void setScissor(const PixelRect& rect); // target pixels, y down; not transformed
    void clearScissor();
    std::optional<PixelRect> scissor() const { return m_scissor; }
    void setShader(Shader* shader); // none: the default effect
    Shader* shader() const { return m_shader; }
    void setCanvas(Canvas* canvas); // none: the window
    Canvas* canvas() const { return m_canvas; }
    void setLineWidth(double width) { m_lineWidth = width; } // in transformed units
    double lineWidth() const { return m_lineWidth; }
    void setLineJoin(LineJoin join) { m_lineJoin = join; }
    void setPointSize(double pixels) { m_pointSize = pixels; } // target pixels, not transformed

    // Transform stack. Steps multiply on the right of the current transform.
    void push();
    void pop(); // throws platform::Error on more pops than pushes
    void origin() { m_transforms.back() = Transform{}; }
    void translate(double x, double y) { m_transforms.back().translate(x, y); }
    void rotate(double angle) { m_transforms.back().rotate(angle); }
    void scale(double sx, double sy) { m_transforms.back().scale(sx, sy); }
    void shear(double kx, double ky) { m_transforms.back().shear(kx, ky); }
    void applyTransform(const Transform& t) { m_transforms.back() = m_transforms.back() * t; }
    const Transform& transform() const { return m_transforms.back(); }

    // Drawables with a placement.
    void draw(const Drawable& drawable, const Transform& placement);
    void draw(const Drawable& drawable, const Placement& placement = {}) {
        draw(drawable, placement.matrix());
    }
    // The quad's part of a texture, its top-left corner at the placement's origin.
    void draw(const Texture& texture, const Quad& quad, const Transform& placement);
    void draw(const Texture& texture, const Quad& quad, const Placement& placement = {}) {
        draw(texture, quad, placement.matrix());
    }

    // Shapes, in the current transform.
    void rectangle(DrawMode mode, double x, double y, double w, double h);
    // Corner radius r; segments per corner 0 = chosen from the radius on the target.
    void roundedRectangle(DrawMode mode, double x, double y, double w, double h, double r,
                          int segments = 0);
    // Filled as a fan from the first point (convex polygons); outlined as a closed polyline.
    void polygon(DrawMode mode, std::span<const Vec2> points);
    void line(double x1, double y1, double x2, double y2);
    void polyline(std::span<const Vec2> points);
    void points(std::span<const Vec2> points);

    // Text: (x, y) is the top-left corner of the first line; the baseline lies `ascent` below.
    // Wrapped text breaks at blanks, or inside a word longer than the width, and aligns each line
    // within `width`.
    void print(const Font& font, std::string_view text, double x, double y);
    void printWrapped(const Font& font, std::string_view text, double x, double y, double width,
                      Align align);

    // The pixels of the current target, rows from the top (sends what is pending first).
    ImageData readPixels();

    unsigned targetStamp() const { return m_targetStamp; }

  private:
    friend class Texture;
    friend class Mesh;
    friend class Text;
    friend class Shader;
    struct Gpu;

    void drawTextured(unsigned texture, int width, int height, const Quad& quad,
                      const Transform& placement);
    // `transform` is the whole of it, the renderer's own transform already applied.
    void drawVertices(unsigned texture, std::span<const GpuVertex> vertices,
                      std::span<const std::uint32_t> indices, const Transform& transform);
    void drawText(const Text& text, const Transform& placement);
    void flushIfUsing(const Shader& shader);
    void releaseShader(const Shader& shader);
    void sendProjection(Shader* shader);

    // Room in the batch under the given texture and wrap; indices count from `first`, the batch's
    // number of the first vertex given.
    struct Room {
        GpuVertex* vertices;
        std::uint32_t* indices;
        std::uint32_t first;
    };
    Room reserve(unsigned texture, Wrap wrap, std::size_t vertices, std::size_t indices);
    Room reserveQuads(unsigned texture, Wrap wrap, std::size_t quads);
    void bindTarget();
    void applyScissor();
    unsigned prepareAtlas(const Font& font);
    // The points of m_scratch, in the current transform, untextured.
    void emitFan(std::size_t first, std::size_t count);
    void emitStroke(std::size_t first, std::size_t count, bool closed);

    Window& m_window;
    std::unique_ptr<Gpu> m_gpu;
    bool m_headless;

    std::vector<Transform> m_transforms;
    Color m_color{};
    std::uint32_t m_packedColor = 0xffffffff;
    BlendMode m_blend = BlendMode::alpha;
    std::optional<PixelRect> m_scissor;
    Shader* m_shader = nullptr;
    Canvas* m_canvas = nullptr;
    double m_lineWidth = 1;
    LineJoin m_lineJoin = LineJoin::miter;
    double m_pointSize = 1;

    // The pending batch and its state.
    std::vector<GpuVertex> m_vertices; // storage; the first m_vertexCount are pending
    std::size_t m_vertexCount = 0;
    std::vector<std::uint32_t> m_indices; // storage; the first m_indexCount are pending
    std::size_t m_indexCount = 0;
    std::vector<Vec2> m_scratch;
    unsigned m_batchTexture = 0;
    Wrap m_batchWrap = Wrap::clamp;
    BlendMode m_batchBlend = BlendMode::alpha;
    Shader* m_batchShader = nullptr;

    int m_targetWidth = 0, m_targetHeight = 0;
    unsigned m_targetStamp = 1;
    int m_drawCalls = 0, m_lastFrameDrawCalls = 0;
    std::size_t m_verticesSent = 0, m_lastFrameVertices = 0;
    std::size_t m_trianglesSent = 0, m_lastFrameTriangles = 0;
};

} // namespace platform
