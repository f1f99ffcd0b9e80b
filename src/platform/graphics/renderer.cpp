/*
 * Draws images, text and shapes by gathering them into one batch of vertices and indices in
 * memory. Drawing calls transform their points on the CPU and write them into room got from
 * `reserve`, which first sends the batch if texture, wrap, blend or shader differ. `flush` copies
 * the batch into a GL buffer and draws it. State that is not compared there, namely the scissor
 * and the target, must be flushed before it changes. Shapes collect their outline in `m_scratch`,
 * which `emitFan` fills and `emitStroke` outlines.
 */
#include "platform/graphics/renderer.hpp"

#include "platform/error.hpp"
#include "platform/graphics/canvas.hpp"
#include "platform/graphics/font.hpp"
#include "platform/graphics/program.hpp"
#include "platform/graphics/shader.hpp"
#include "platform/graphics/text.hpp"
#include "platform/graphics/text_layout.hpp"
#include "platform/graphics/texture.hpp"
#include "platform/window.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <epoxy/gl.h>
#include <numbers>

namespace platform {

struct Renderer::Gpu {
    // One store holds each batch's vertices and, after them, its indices, so that a batch maps
    // the store once (each mapping costs the GL an allocation).
    GLuint vao = 0, store = 0;
    // Zero until the first flush, which therefore allocates the store.
    std::size_t storeBytes = 0;
    std::size_t storeUsed = 0;   // bytes already given to draws, a whole number of vertices
    GLuint samplers[2] = {0, 0}; // by Wrap
    // One white pixel, bound for shapes without an image: the default effect multiplies by it and
    // leaves their colour as it is, so shapes and images share one shader.
    GLuint white = 0;
    std::optional<Shader> defaultShader;
};

namespace {

constexpr const char* defaultEffect = R"(
vec4 effect(vec4 color, sampler2D tex, vec2 uv) {
    return color * texture(tex, uv);
}
)";

// A sampler bound to a unit overrides the filter and wrap of the texture there, so one texture can
// be drawn with either wrap without changing it. The filters use no mipmaps.
GLuint makeSampler(GLint wrap) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

} // namespace

// Needs the GL context to be current, as GL objects are made here. The window is kept by reference
// and must outlive the renderer.
Renderer::Renderer(Window& window)
    : m_window(window), m_gpu(std::make_unique<Gpu>()), m_headless(window.headless()) {
    m_transforms.reserve(32);
    // The stack holds at least this one transform from here on; `pop` refuses to remove it, so
    // `back()` is valid everywhere.
    m_transforms.emplace_back();
    // Room for 24576 vertices and as many indices. Quads take six indices each, so 4096 of them
    // fit before `reserve` has to grow anything.
    m_vertices.resize(6 * 4096);
    m_indices.resize(6 * 4096);
    m_scratch.reserve(256);

    glGenVertexArrays(1, &m_gpu->vao);
    glBindVertexArray(m_gpu->vao);
    glGenBuffers(1, &m_gpu->store);
    glBindBuffer(GL_ARRAY_BUFFER, m_gpu->store);
    // The vertex array remembers this binding and the buffer behind each attribute below. `flush`
    // renews the store's memory under the same name, so none of it needs setting again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_gpu->store);
    auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(attributePosition);
    glVertexAttribPointer(attributePosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    glEnableVertexAttribArray(attributeTexcoord);
    glVertexAttribPointer(attributeTexcoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    glEnableVertexAttribArray(attributeColor);
    // The four colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(attributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, rgba)));

    m_gpu->samplers[static_cast<int>(Wrap::clamp)] = makeSampler(GL_CLAMP_TO_EDGE);
    m_gpu->samplers[static_cast<int>(Wrap::repeat)] = makeSampler(GL_REPEAT);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_gpu->white);
    glBindTexture(GL_TEXTURE_2D, m_gpu->white);
    // No filter is set on this texture. GL's default one expects mipmaps, which it lacks, but the
    // sampler bound in `flush` takes precedence.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    std::string error;
    m_gpu->defaultShader = Shader::compile(*this, defaultEffect, &error);
    if (!m_gpu->defaultShader) {
        throw Error("the drawing shader does not build: " + error);
    }
    glEnable(GL_BLEND);
    // Sets the target size and the first stamp, which `sendProjection` relies on.
    bindTarget();
}

Renderer::~Renderer() {
    // The default shader is destroyed while the vertex array and the store still exist, and with
    // no current shader left set.
    m_shader = nullptr;
    m_gpu->defaultShader.reset();
    glDeleteTextures(1, &m_gpu->white);
    glDeleteSamplers(2, m_gpu->samplers);
    glDeleteBuffers(1, &m_gpu->store);
    glDeleteVertexArrays(1, &m_gpu->vao);
}

// ---- frame and target

std::pair<int, int> Renderer::targetSize() const {
    return {m_targetWidth, m_targetHeight};
}

// Points GL at the canvas, or at the window if there is none. Callers flush first, since pending
// vertices belong to the old target. The new stamp makes each shader send its projection again at
// its next use, and the scissor is set again because its row depends on the target's kind and
// height.
void Renderer::bindTarget() {
    if (m_canvas) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_canvas->glFramebuffer());
        m_targetWidth = m_canvas->width();
        m_targetHeight = m_canvas->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        std::tie(m_targetWidth, m_targetHeight) = m_window.drawableSize();
    }
    glViewport(0, 0, m_targetWidth, m_targetHeight);
    ++m_targetStamp;
    applyScissor();
}

void Renderer::applyScissor() {
    if (!m_scissor) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& r = *m_scissor;
    // GL rejects a negative size, so such a rectangle becomes an empty one that lets nothing
    // through. For the window, a rectangle at y 10 and 100 high in a target 600 high starts at GL
    // row 600 - 10 - 100 = 490.
    int w = std::max(r.w, 0), h = std::max(r.h, 0);
    // GL counts rows from the bottom of the window; canvases are drawn upside down already.
    int y = m_canvas ? r.y : m_targetHeight - r.y - h;
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, y, w, h);
}

void Renderer::clear(const Color& color) {
    // Pending draws must reach the target before it is cleared, or they would appear on top of the
    // new background. GL applies the scissor to the clear as well.
    flush();
    if (!m_canvas) {
        auto [w, h] = m_window.drawableSize();
        // The window may have been resized since it was bound; binding it again updates the
        // viewport, projection and scissor.
        if (w != m_targetWidth || h != m_targetHeight) {
            bindTarget();
        }
    }
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Ends the frame: what is pending is drawn to its own target, then the window is bound and
// swapped. A canvas left set is dropped here, so the next frame starts on the window.
void Renderer::present() {
    flush();
    if (m_canvas) {
        m_canvas = nullptr;
        bindTarget();
    }
    m_window.swap();
    // With no display nothing else waits for the GL, whose queued frames would pile up without
    // end.
    if (m_headless) {
        glFinish();
    }
    // Taken after the flush above, so the last batch counts towards the frame that it belongs to.
    m_lastFrameDrawCalls = m_drawCalls;
    m_lastFrameVertices = m_verticesSent;
    m_lastFrameTriangles = m_trianglesSent;
    m_drawCalls = 0;
    m_verticesSent = 0;
    m_trianglesSent = 0;
    // Picks up a window size that changed during the frame.
    bindTarget();
}

// Uniforms belong to the program, so a shader keeps its projection until the target's stamp moves
// on. The shader's program must be in use when this is called, as `glUniform4f` writes to the
// current one.
void Renderer::sendProjection(Shader* shader) {
    if (shader->m_projectionStamp == m_targetStamp) {
        return;
    }
    shader->m_projectionStamp = m_targetStamp;
    // Maps pixels to GL's range of -1 to 1. With a target 800 wide sx is 0.0025, so x = 0 gives -1
    // and x = 800 gives 1. The lower bound of 1 avoids dividing by zero for an empty target.
    float sx = 2.0f / static_cast<float>(std::max(m_targetWidth, 1));
    float sy = 2.0f / static_cast<float>(std::max(m_targetHeight, 1));
    // Window rows go top-down with y; canvas rows are stored as drawn, so that a canvas samples
    // the right way up like an image.
    if (m_canvas) {
        glUniform4f(shader->m_projection, sx, sy, -1.0f, -1.0f);
    } else {
        glUniform4f(shader->m_projection, sx, -sy, -1.0f, 1.0f);
    }
}

// Sends the batch as one draw call and empties it. All GL state the draw needs is set here from
// the `m_batch` fields, not from the current settings, which may already be those of the next
// batch.
void Renderer::flush() {
    if (m_indexCount == 0) {
        return;
    }
    if (m_batchBlend == BlendMode::add) {
        // Adds the colour, weighted by its alpha, to what is there and leaves the target's own
        // alpha untouched.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha has its own factors so that coverage builds up in a canvas: 0.5 drawn over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75. With the colour's factors the source alpha would be
        // multiplied by itself.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    Shader* shader = m_batchShader ? m_batchShader : &*m_gpu->defaultShader;
    glUseProgram(shader->m_program);
    sendProjection(shader);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_batchTexture);
    glBindSampler(0, m_gpu->samplers[static_cast<int>(m_batchWrap)]);
    glBindVertexArray(m_gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_gpu->store);
    // Batches follow one another in the store, written without waiting for the draws before
    // them, which read other bytes; a full store is orphaned for a fresh one, so the GL never
    // waits for a draw still reading. Each batch starts on a whole vertex, so that its indices
    // count from a vertex of the store.
    std::size_t vertexBytes = m_vertexCount * sizeof(GpuVertex);
    std::size_t indexBytes = m_indexCount * sizeof(std::uint32_t);
    std::size_t bytes = vertexBytes + indexBytes;
    // Pads the batch to whole vertices, so the next one can start at a vertex number. If a vertex
    // takes 20 bytes, a single quad needs 80 + 24 = 104 bytes and is padded to 120, which is six
    // vertices.
    bytes += (sizeof(GpuVertex) - bytes % sizeof(GpuVertex)) % sizeof(GpuVertex);
    // A batch larger than the whole store also makes this true, so the growth below is always
    // followed by a new allocation.
    bool fresh = m_gpu->storeUsed + bytes > m_gpu->storeBytes;
    if (bytes > m_gpu->storeBytes) {
        // Room for all the pending storage and the padding to a whole vertex.
        m_gpu->storeBytes =
            (m_vertices.size() + 1) * sizeof(GpuVertex) + m_indices.size() * sizeof(std::uint32_t);
    }
    if (fresh) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_gpu->storeBytes), nullptr,
                     GL_STREAM_DRAW);
        m_gpu->storeUsed = 0;
    }
    auto* store = static_cast<unsigned char*>(glMapBufferRange(
        GL_ARRAY_BUFFER, static_cast<GLintptr>(m_gpu->storeUsed), static_cast<GLsizeiptr>(bytes),
        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT));
    if (!store) {
        throw Error("the vertex store cannot be written");
    }
    std::memcpy(store, m_vertices.data(), vertexBytes);
    std::memcpy(store + vertexBytes, m_indices.data(), indexBytes);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    // The index range given spares the GL a search of the indices for it.
    glDrawRangeElementsBaseVertex(GL_TRIANGLES, 0, static_cast<GLuint>(m_vertexCount - 1),
                                  static_cast<GLsizei>(m_indexCount), GL_UNSIGNED_INT,
                                  reinterpret_cast<void*>(m_gpu->storeUsed + vertexBytes),
                                  static_cast<GLint>(m_gpu->storeUsed / sizeof(GpuVertex)));
    m_gpu->storeUsed += bytes;
    ++m_drawCalls;
    m_verticesSent += m_vertexCount;
    m_trianglesSent += m_indexCount / 3;
    m_vertexCount = 0;
    m_indexCount = 0;
}

// Sets aside room in the batch and counts it as used at once, so the caller must fill all of it.
// The pointers hold until the next `reserve`, which may move the vectors or flush them. `first` is
// the number of the first new vertex within the batch, and the caller adds it to its indices;
// `flush` supplies the batch's place in the store.
Renderer::Room Renderer::reserve(unsigned texture, Wrap wrap, std::size_t vertices,
                                 std::size_t indices) {
    // With nothing pending there is no batch to break, and the new state is simply taken over.
    if (m_indexCount > 0 && (texture != m_batchTexture || wrap != m_batchWrap ||
                             m_blend != m_batchBlend || m_shader != m_batchShader)) {
        flush();
    }
    m_batchTexture = texture;
    m_batchWrap = wrap;
    m_batchBlend = m_blend;
    m_batchShader = m_shader;
    if (m_vertexCount + vertices > m_vertices.size()) {
        // At least doubles, so many small requests seldom copy the vertices, while one large
        // request still gets all it needs.
        m_vertices.resize(std::max(m_vertices.size() * 2, m_vertexCount + vertices));
    }
    if (m_indexCount + indices > m_indices.size()) {
        m_indices.resize(std::max(m_indices.size() * 2, m_indexCount + indices));
    }
    Room room{m_vertices.data() + m_vertexCount, m_indices.data() + m_indexCount,
              static_cast<std::uint32_t>(m_vertexCount)};
    m_vertexCount += vertices;
    m_indexCount += indices;
    return room;
}

// Each quad is four vertices in the order of `putQuad` and two triangles.
Renderer::Room Renderer::reserveQuads(unsigned texture, Wrap wrap, std::size_t quads) {
    Room room = reserve(texture, wrap, quads * 4, quads * 6);
    std::uint32_t* out = room.indices;
    // The two triangles share the diagonal from corner 0 to corner 2: a quad starting at vertex 8
    // gets the indices 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t q = 0, v = room.first; q < quads; ++q, v += 4) {
        *out++ = v;
        *out++ = v + 1;
        *out++ = v + 2;
        *out++ = v;
        *out++ = v + 2;
        *out++ = v + 3;
    }
    return room;
}

// Draws the batch if it uses this shader, so that a change made to the shader afterwards does not
// reach vertices queued before it. A null `m_batchShader` stands for the default shader, hence the
// second test.
void Renderer::flushIfUsing(const Shader& shader) {
    if (m_vertexCount > 0 &&
        (m_batchShader == &shader || (!m_batchShader && &shader == &*m_gpu->defaultShader))) {
        flush();
    }
}

// Pending vertices are drawn while the shader still exists, then both pointers to it are cleared
// so that neither is left dangling.
void Renderer::releaseShader(const Shader& shader) {
    flushIfUsing(shader);
    if (m_shader == &shader) {
        m_shader = nullptr;
    }
    if (m_batchShader == &shader) {
        m_batchShader = nullptr;
    }
}

// Reads the current target as RGBA with the top row first, whether it is the window or a canvas.
// Pending draws are sent first so that they are in the picture.
ImageData Renderer::readPixels() {
    flush();
    ImageData image;
    image.width = m_targetWidth;
    image.height = m_targetHeight;
    std::size_t row = static_cast<std::size_t>(m_targetWidth) * 4;
    image.pixels.resize(row * static_cast<std::size_t>(m_targetHeight));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_targetWidth, m_targetHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    if (!m_canvas) {
        // GL returns the window's bottom row first, so rows are swapped from the outside in. With
        // a height of 5, rows 0 and 4 and rows 1 and 3 change places and row 2 stays.
        for (int y = 0; y < m_targetHeight / 2; ++y) {
            auto top = image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row);
            auto bottom =
                image.pixels.begin() + static_cast<std::ptrdiff_t>((m_targetHeight - 1 - y) * row);
            std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
        }
    }
    return image;
}

// ---- state

void Renderer::reset() {
    origin();
    setColor(1, 1, 1, 1);
    m_blend = BlendMode::alpha;
    clearScissor();
    m_shader = nullptr;
    m_lineWidth = 1;
    m_lineJoin = LineJoin::miter;
    m_pointSize = 1;
}

void Renderer::setScissor(const PixelRect& rect) {
    // The scissor is GL state outside the batch, so vertices queued under the old one must be
    // drawn before it changes.
    flush();
    m_scissor = rect;
    applyScissor();
}

void Renderer::clearScissor() {
    if (!m_scissor) {
        return;
    }
    flush();
    m_scissor.reset();
    applyScissor();
}

// Takes effect at the next draw, where `reserve` sees the difference; null selects the default
// shader. Setting a shader and putting the old one back without drawing costs no flush.
void Renderer::setShader(Shader* shader) {
    m_shader = shader;
}

void Renderer::setCanvas(Canvas* canvas) {
    if (canvas == m_canvas) {
        return;
    }
    flush();
    m_canvas = canvas;
    bindTarget();
}

void Renderer::push() {
    m_transforms.push_back(m_transforms.back());
}

void Renderer::pop() {
    if (m_transforms.size() == 1) {
        throw Error("transform stack: pop without push");
    }
    m_transforms.pop_back();
}

// ---- drawables

void Renderer::draw(const Drawable& drawable, const Transform& placement) {
    drawable.drawOn(*this, placement);
}

void Renderer::draw(const Texture& texture, const Quad& quad, const Transform& placement) {
    drawTextured(texture.glName(), texture.width(), texture.height(), quad, placement);
}

namespace {

// Applies the transform here and not in the shader, so that draws with different transforms can
// share a batch. The sums are made in double and narrowed to float at the end.
inline void put(GpuVertex& v, const Transform& m, double x, double y, float u, float t,
                std::uint32_t rgba) {
    v.x = static_cast<float>(m.a * x + m.c * y + m.e);
    v.y = static_cast<float>(m.b * x + m.d * y + m.f);
    v.u = u;
    v.v = t;
    v.rgba = rgba;
}

// The corners of the rectangle (x0, y0)-(x1, y1), clockwise from (x0, y0).
inline void putQuad(GpuVertex* out, const Transform& m, double x0, double y0, double x1, double y1,
                    float u0, float v0, float u1, float v1, std::uint32_t rgba) {
    put(out[0], m, x0, y0, u0, v0, rgba);
    put(out[1], m, x1, y0, u1, v0, rgba);
    put(out[2], m, x1, y1, u1, v1, rgba);
    put(out[3], m, x0, y1, u0, v1, rgba);
}

} // namespace

void Renderer::drawTextured(unsigned texture, int width, int height, const Quad& quad,
                            const Transform& placement) {
    Transform m = m_transforms.back() * placement;
    // Texture coordinates are fractions of the image: in a texture 64 wide, a quad at x = 16 with
    // width 32 spans 0.25 to 0.75. The lower bound of 1 keeps an empty texture from dividing by
    // zero.
    double iw = std::max(width, 1), ih = std::max(height, 1);
    putQuad(reserveQuads(texture, quad.wrap, 1).vertices, m, 0, 0, quad.w, quad.h,
            static_cast<float>(quad.x / iw), static_cast<float>(quad.y / ih),
            static_cast<float>((quad.x + quad.w) / iw), static_cast<float>((quad.y + quad.h) / ih),
            m_packedColor);
}

// The transform is applied as given, without the transform stack, so the caller must include that
// if it wants it. The indices count from the first of `vertices`, and a texture of 0 means the
// white pixel.
void Renderer::drawVertices(unsigned texture, std::span<const GpuVertex> vertices,
                            std::span<const std::uint32_t> indices, const Transform& transform) {
    if (indices.empty()) {
        return;
    }
    Room room =
        reserve(texture ? texture : m_gpu->white, Wrap::clamp, vertices.size(), indices.size());
    GpuVertex* out = room.vertices;
    // A white draw colour would leave the vertex colours as they are, so the multiplication is
    // skipped.
    bool tinted = m_packedColor != 0xffffffff;
    for (const GpuVertex& v : vertices) {
        put(*out++, transform, v.x, v.y, v.u, v.v,
            tinted ? modulate(v.rgba, m_packedColor) : v.rgba);
    }
    std::uint32_t* index = room.indices;
    for (std::uint32_t i : indices) {
        *index++ = room.first + i;
    }
}

// ---- text

unsigned Renderer::prepareAtlas(const Font& font) {
    // Must run before the atlas size is read and before the quads that use new glyphs are
    // reserved, as both depend on the atlas being up to date.
    if (font.atlasDirty()) {
        // Pending glyphs were placed by the atlas as it is on the GPU now.
        flush();
    }
    return font.syncAtlas();
}

void Renderer::print(const Font& font, std::string_view text, double x, double y) {
    printWrapped(font, text, x, y, -1, Align::left);
}

void Renderer::printWrapped(const Font& font, std::string_view text, double x, double y,
                            double width, Align align) {
    // Asks for the text's glyphs before anything is placed, so that those the font has yet to add
    // are in the atlas when it is synced. Otherwise the atlas could change while quads made for
    // its earlier state are being queued.
    for (std::size_t pos = 0; pos < text.size();) {
        font.glyph(nextCodepoint(text, pos));
    }
    unsigned atlas = prepareAtlas(font);
    Transform m = m_transforms.back();
    m.translate(x, y);
    float aw = static_cast<float>(font.atlasWidth()), ah = static_cast<float>(font.atlasHeight());
    layoutText(font, text, width, align, [&](char32_t cp, double penX, double baseline) {
        const Glyph& g = font.glyph(cp);
        // Glyphs without pixels, such as a blank, need no quad.
        if (g.width == 0) {
            return;
        }
        // `left` and `top` place the bitmap relative to the pen: y grows downwards, so a glyph
        // whose top is 12 above a baseline at 40 starts at 28.
        double gx = penX + g.left, gy = baseline - g.top;
        putQuad(reserveQuads(atlas, Wrap::clamp, 1).vertices, m, gx, gy, gx + g.width,
                gy + g.height, static_cast<float>(g.atlasX) / aw, static_cast<float>(g.atlasY) / ah,
                static_cast<float>(g.atlasX + g.width) / aw,
                static_cast<float>(g.atlasY + g.height) / ah, m_packedColor);
    });
}

void Renderer::drawText(const Text& text, const Transform& placement) {
    const Font& font = text.font();
    // `m_placed` is read below, so the layout is brought up to date first. The glyphs are then
    // requested ahead of the atlas sync, as in `printWrapped`.
    text.relayout();
    for (const Text::Placed& p : text.m_placed) {
        font.glyph(p.codepoint);
    }
    unsigned atlas = prepareAtlas(font);
    Transform m = m_transforms.back() * placement;
    float aw = static_cast<float>(font.atlasWidth()), ah = static_cast<float>(font.atlasHeight());
    for (const Text::Placed& p : text.m_placed) {
        const Glyph& g = font.glyph(p.codepoint);
        double gx = p.x + g.left, gy = p.y - g.top;
        putQuad(reserveQuads(atlas, Wrap::clamp, 1).vertices, m, gx, gy, gx + g.width,
                gy + g.height, static_cast<float>(g.atlasX) / aw, static_cast<float>(g.atlasY) / ah,
                static_cast<float>(g.atlasX + g.width) / aw,
                static_cast<float>(g.atlasY + g.height) / ah, m_packedColor);
    }
}

// ---- shapes

void Renderer::emitFan(std::size_t first, std::size_t count) {
    // Fewer points enclose no area, and `count - 2` would wrap around below zero.
    if (count < 3) {
        return;
    }
    const Transform& m = m_transforms.back();
    Room room = reserve(m_gpu->white, Wrap::clamp, count, (count - 2) * 3);
    const Vec2* p = m_scratch.data() + first;
    for (std::size_t i = 0; i < count; ++i) {
        put(room.vertices[i], m, p[i].x, p[i].y, 0, 0, m_packedColor);
    }
    std::uint32_t* index = room.indices;
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        *index++ = room.first;
        *index++ = room.first + i;
        *index++ = room.first + i + 1;
    }
}

namespace {

// The direction from a to b turned by a quarter and scaled to length 1: from (0, 0) to (3, 4) it
// is (-0.8, 0.6). The points must differ, or the length is zero; `emitStroke` removes repeats for
// this reason.
Vec2 unitNormal(const Vec2& a, const Vec2& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double length = std::hypot(dx, dy);
    return {-dy / length, dx / length};
}

} // namespace

// Each segment is a quad of the line width around it. With miter joins neighbouring quads meet at
// the miter point; a join sharper than the miter limit is left open (as with no joins).
void Renderer::emitStroke(std::size_t first, std::size_t count, bool closed) {
    // Drop repeated points, which have no direction.
    std::size_t n = 0;
    // Compacts the points in place; the write position never passes the read position, so no
    // unread point is lost.
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2& p = m_scratch[first + i];
        if (n == 0 || p.x != m_scratch[first + n - 1].x || p.y != m_scratch[first + n - 1].y) {
            m_scratch[first + n++] = p;
        }
    }
    // A closed outline may repeat its first point at the end. Removing it once is enough, because
    // the point before it was already found to differ from it.
    if (closed && n > 2 && m_scratch[first].x == m_scratch[first + n - 1].x &&
        m_scratch[first].y == m_scratch[first + n - 1].y) {
        --n;
    }
    if (n < 2) {
        return;
    }
    const Vec2* p = m_scratch.data() + first;
    // A closed outline has one more segment, from the last point back to the first. Two points are
    // drawn as a single segment even when closed, so `segments == n` below means a true loop.
    std::size_t segments = closed && n > 2 ? n : n - 1;
    double half = m_lineWidth / 2;
    constexpr double miterLimit = 4;
    // The offset at the start of segment i from its joint with the previous one; none: square.
    auto joint = [&](std::size_t i, const Vec2& own, Vec2& offset) {
        // The parameter `own` is the unit normal here, unlike the loop's variable of that name,
        // which is scaled by half the width. On false the offset is untouched and the end stays
        // square.
        bool hasPrevious = closed ? segments == n : i > 0;
        if (m_lineJoin == LineJoin::none || !hasPrevious) {
            return false;
        }
        std::size_t prev = (i + segments - 1) % segments;
        Vec2 before = unitNormal(p[prev], p[(prev + 1) % n]);
        Vec2 sum{before.x + own.x, before.y + own.y};
        double length = std::hypot(sum.x, sum.y);
        // The line turns straight back on itself: the two normals cancel out and give the joint no
        // direction.
        if (length < 1e-9) {
            return false;
        }
        Vec2 dir{sum.x / length, sum.y / length};
        // The cosine of half the turn, by which the offset must grow to reach the corner. For a
        // right-angled turn with half width 1 and normals (0, 1) and (-1, 0) it is about 0.707,
        // and the offset comes to (-1, 1). The limit of 4 excludes turns beyond about 151 degrees,
        // whose points would reach far out.
        double cosine = dir.x * own.x + dir.y * own.y;
        if (1 / cosine > miterLimit) {
            return false;
        }
        offset = {dir.x * half / cosine, dir.y * half / cosine};
        return true;
    };
    const Transform& m = m_transforms.back();
    // Room for all segments is taken at once, as a later `reserve` could invalidate `out`.
    GpuVertex* out = reserveQuads(m_gpu->white, Wrap::clamp, segments).vertices;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % n];
        Vec2 normal = unitNormal(a, b);
        Vec2 own{normal.x * half, normal.y * half};
        Vec2 start = own, end = own;
        joint(i, normal, start);
        std::size_t next = (i + 1) % segments;
        // The end uses the same joint that the next segment computes for its start, so both quads
        // share the edge there. The last segment of an open line has no next one.
        if (i + 1 < segments || segments == n) {
            Vec2 nextNormal = unitNormal(p[next], p[(next + 1) % n]);
            joint(next, nextNormal, end);
        }
        put(out[0], m, a.x + start.x, a.y + start.y, 0, 0, m_packedColor);
        put(out[1], m, b.x + end.x, b.y + end.y, 0, 0, m_packedColor);
        put(out[2], m, b.x - end.x, b.y - end.y, 0, 0, m_packedColor);
        put(out[3], m, a.x - start.x, a.y - start.y, 0, 0, m_packedColor);
        out += 4;
    }
}

// The outline is centred on the rectangle's edge, so half the line width falls outside it. The
// width passes through the transform and scales with it.
void Renderer::rectangle(DrawMode mode, double x, double y, double w, double h) {
    if (mode == DrawMode::fill) {
        putQuad(reserveQuads(m_gpu->white, Wrap::clamp, 1).vertices, m_transforms.back(), x, y,
                x + w, y + h, 0, 0, 0, 0, m_packedColor);
        return;
    }
    m_scratch.assign({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    emitStroke(0, 4, true);
}

void Renderer::roundedRectangle(DrawMode mode, double x, double y, double w, double h, double r,
                                int segments) {
    // The radius can be at most half the shorter side, where the arcs meet; zero or less gives a
    // plain rectangle.
    r = std::clamp(r, 0.0, std::min(std::abs(w), std::abs(h)) / 2);
    if (r <= 0) {
        rectangle(mode, x, y, w, h);
        return;
    }
    if (segments <= 0) {
        // The root of the determinant is the transform's mean scale, so the arc is divided by its
        // size on the target. A radius of 20 at double scale is 40 pixels and gets 20 segments per
        // corner.
        double pixels = r * std::sqrt(std::abs(m_transforms.back().determinant()));
        segments = std::clamp(static_cast<int>(std::ceil(pixels / 2)), 2, 32);
    }
    m_scratch.clear();
    if (mode == DrawMode::fill) {
        // The fan starts from the middle, so its triangles spread evenly to the edge.
        m_scratch.push_back({x + w / 2, y + h / 2});
    }
    const Vec2 centres[4] = {
        {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segments; ++i) {
            // Each corner sweeps a quarter turn, beginning at -90 degrees for the top right one.
            // With y downwards this runs clockwise, in the order of `centres`, and the straight
            // sides arise between the end of one arc and the start of the next.
            double angle = (corner - 1 + static_cast<double>(i) / segments) * std::numbers::pi / 2;
            m_scratch.push_back(
                {centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)});
        }
    }
    if (mode == DrawMode::fill) {
        // Repeats the first point of the edge, which follows the middle point, to close the fan.
        // Without it the wedge between the last arc and the first would stay empty.
        m_scratch.push_back(m_scratch[1]);
        emitFan(0, m_scratch.size());
    } else {
        emitStroke(0, m_scratch.size(), true);
    }
}

// The points are copied because `emitStroke` rewrites its input while dropping repeats. Filling
// goes through `emitFan` and shares its demand on the shape.
void Renderer::polygon(DrawMode mode, std::span<const Vec2> points) {
    m_scratch.assign(points.begin(), points.end());
    if (mode == DrawMode::fill) {
        emitFan(0, m_scratch.size());
    } else {
        emitStroke(0, m_scratch.size(), true);
    }
}

void Renderer::line(double x1, double y1, double x2, double y2) {
    m_scratch.assign({{x1, y1}, {x2, y2}});
    emitStroke(0, 2, false);
}

// Left open even if the last point equals the first, so its two ends are square and not joined.
void Renderer::polyline(std::span<const Vec2> points) {
    m_scratch.assign(points.begin(), points.end());
    emitStroke(0, m_scratch.size(), false);
}

void Renderer::points(std::span<const Vec2> points) {
    if (points.empty()) {
        return;
    }
    const Transform& m = m_transforms.back();
    double half = m_pointSize / 2;
    GpuVertex* out = reserveQuads(m_gpu->white, Wrap::clamp, points.size()).vertices;
    for (const Vec2& p : points) {
        // Only the centre is transformed; the square around it is built with the identity, so
        // points keep their size in target pixels at any scale, unlike line widths.
        Vec2 c = m.apply(p.x, p.y);
        putQuad(out, Transform{}, c.x - half, c.y - half, c.x + half, c.y + half, 0, 0, 0, 0,
                m_packedColor);
        out += 4;
    }
}

} // namespace platform
