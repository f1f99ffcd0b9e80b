/*
 * Rasterises characters on demand into one greyscale atlas in memory and brings that atlas to a GL
 * texture when asked. `glyph` looks in its caches and calls `load` on a miss; `load` finds a face
 * that has the character, gets room from `place` and copies the coverage in. These steps touch
 * only memory and leave a mark in `dirty` or `resized`, which `syncAtlas` clears by uploading.
 * Glyphs must therefore be requested before the `syncAtlas` whose texture is to show them.
 */
#include "platform/graphics/font.hpp"

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/error.hpp"
#include "platform/graphics/text_layout.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace platform {
namespace {

constexpr int initialAtlas = 512;
constexpr int largestAtlas = 8192;
// Free pixels between glyphs and along the edges, so that linear filtering at a glyph's border
// does not pick up its neighbour.
constexpr int padding = 1;

} // namespace

FontFace FontFace::fromBytes(std::string bytes, int index) {
    return {std::make_shared<const std::string>(std::move(bytes)), index};
}

FontFace FontFace::fromBytes(std::span<const unsigned char> bytes, int index) {
    return fromBytes(std::string(bytes.begin(), bytes.end()), index);
}

// `Font` reaches this through a pointer, so its const methods can still fill the caches and upload
// the atlas.
struct Font::Impl {
    FT_Library library = nullptr;
    std::vector<FontFace> sources; // keeps the bytes FreeType reads from
    std::vector<FT_Face> faces;
    int pixelSize = 0;
    double ascent = 0, descent = 0, height = 0;
    double lineHeight = 1;
    std::uint64_t stamp = 0;

    std::array<Glyph, 128> ascii{};
    std::array<bool, 128> asciiLoaded{};
    std::unordered_map<char32_t, Glyph> glyphs;

    // The atlas: one byte of coverage per pixel, packed in shelves from the top.
    std::vector<unsigned char> pixels;
    int width = initialAtlas, height_ = initialAtlas;
    int shelfX = padding, shelfY = padding, shelfHeight = 0;
    // `resized` starts out true so that the first `syncAtlas` allocates the texture even when no
    // glyph has been loaded.
    bool dirty = false, resized = true;
    int dirtyTop = 0, dirtyBottom = 0; // rows with new glyphs not yet on the GPU
    GLuint texture = 0;

    // Faces go before the library that owns them. The font bytes in `sources` outlive both, since
    // members are destroyed after this body. Once a texture exists, a GL context must be current
    // here.
    ~Impl() {
        if (texture) {
            glDeleteTextures(1, &texture);
        }
        for (FT_Face face : faces) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }

    Glyph load(char32_t cp);
    bool place(int w, int h, int& x, int& y);
};

// Finds room for a w × h bitmap on the current shelf or opens a new one below it. At `shelfX` 500
// in a 512-wide atlas, a width of 20 needs 521 and so starts a new shelf. Returns false when the
// bitmap is too wide or the atlas may not grow further.
bool Font::Impl::place(int w, int h, int& x, int& y) {
    if (w + 2 * padding > width) {
        return false;
    }
    if (shelfX + w + padding > width) {
        shelfX = padding;
        shelfY += shelfHeight + padding;
        shelfHeight = 0;
    }
    // Only the height grows. With the width fixed, the rows already stored keep their offsets and
    // the positions of earlier glyphs stay valid; texture coordinates divided by the old height do
    // not.
    while (shelfY + h + padding > height_) {
        if (height_ * 2 > largestAtlas) {
            return false;
        }
        height_ *= 2;
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height_), 0);
        resized = true;
    }
    x = shelfX;
    y = shelfY;
    shelfX += w + padding;
    shelfHeight = std::max(shelfHeight, h);
    return true;
}

// Returns an empty glyph with no advance for a line feed or a character that no face has. A glyph
// without usable bitmap or room, such as a space, keeps its advance but has width and height 0, so
// the pen still moves.
Glyph Font::Impl::load(char32_t cp) {
    Glyph glyph;
    if (cp == U'\n') {
        return glyph;
    }
    for (FT_Face face : faces) {
        FT_UInt index = FT_Get_Char_Index(face, cp);
        // Index 0 is FreeType's mark for a character the face lacks, so the next fallback gets its
        // turn.
        if (index == 0) {
            continue;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            return glyph;
        }
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // FreeType gives the advance in 64ths of a pixel: 640 is 10 pixels.
        glyph.advance = static_cast<double>(slot->advance.x) / 64.0;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY ||
            !place(w, h, glyph.atlasX, glyph.atlasY)) {
            return glyph;
        }
        glyph.width = w;
        glyph.height = h;
        for (int row = 0; row < h; ++row) {
            const unsigned char* from = bitmap.buffer + row * bitmap.pitch;
            std::copy(from, from + w,
                      pixels.begin() + static_cast<std::ptrdiff_t>(glyph.atlasY + row) * width +
                          glyph.atlasX);
        }
        // While rows are still waiting, the range is widened to take in the new glyph; after an
        // upload it starts afresh from this glyph alone.
        dirtyTop = dirty ? std::min(dirtyTop, glyph.atlasY) : glyph.atlasY;
        dirtyBottom = dirty ? std::max(dirtyBottom, glyph.atlasY + h) : glyph.atlasY + h;
        dirty = true;
        return glyph;
    }
    return glyph;
}

Font::Font(std::vector<FontFace> faces, int pixelSize) : m_impl(std::make_unique<Impl>()) {
    Impl& impl = *m_impl;
    if (faces.empty()) {
        throw Error("a font needs at least one face");
    }
    if (pixelSize <= 0) {
        throw Error("a font needs a positive pixel size, not " + std::to_string(pixelSize));
    }
    if (FT_Init_FreeType(&impl.library) != 0) {
        throw Error("cannot start FreeType");
    }
    // The faces are moved into `sources` before any is opened, because FreeType reads from these
    // bytes for as long as a face lives and does not copy them.
    impl.sources = std::move(faces);
    impl.pixelSize = pixelSize;
    for (const FontFace& source : impl.sources) {
        FT_Face face = nullptr;
        FT_Error error =
            source.bytes ? FT_New_Memory_Face(
                               impl.library, reinterpret_cast<const FT_Byte*>(source.bytes->data()),
                               static_cast<FT_Long>(source.bytes->size()), source.index, &face)
                         : FT_Err_Invalid_Argument;
        if (error != 0) {
            throw Error("cannot read a font face (FreeType error " + std::to_string(error) + ")");
        }
        // The face is stored before its size is set, so that the destructor of `Impl` releases it
        // if the next step throws.
        impl.faces.push_back(face);
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            throw Error("a font face has no size of " + std::to_string(pixelSize) + " pixels");
        }
    }
    const FT_Size_Metrics& metrics = impl.faces.front()->size->metrics;
    impl.ascent = static_cast<double>(metrics.ascender) / 64.0;
    // FreeType counts the descender upwards from the baseline, so it is normally negative; the
    // sign is turned to give a distance below.
    impl.descent = -static_cast<double>(metrics.descender) / 64.0;
    impl.height = static_cast<double>(metrics.height) / 64.0;
    impl.pixels.assign(
        static_cast<std::size_t>(impl.width) * static_cast<std::size_t>(impl.height_), 0);
    impl.glyphs.reserve(256);
}

Font::~Font() = default;

int Font::pixelSize() const {
    return m_impl->pixelSize;
}
double Font::ascent() const {
    return m_impl->ascent;
}
double Font::descent() const {
    return m_impl->descent;
}
double Font::height() const {
    return m_impl->height;
}
double Font::lineHeight() const {
    return m_impl->lineHeight;
}
std::uint64_t Font::stamp() const {
    return m_impl->stamp;
}
int Font::atlasWidth() const {
    return m_impl->width;
}
int Font::atlasHeight() const {
    return m_impl->height_;
}
bool Font::atlasDirty() const {
    return m_impl->dirty || m_impl->resized;
}

void Font::setLineHeight(double factor) {
    if (factor != m_impl->lineHeight) {
        m_impl->lineHeight = factor;
        // The stamp moves only on a real change, so setting the same factor again does not make
        // laid-out text stale.
        ++m_impl->stamp;
    }
}

// Misses are cached too, so a character that no face has is searched for once. The reference stays
// good while the font lives: the ASCII table never moves, and an unordered_map keeps its elements
// in place when it grows.
const Glyph& Font::glyph(char32_t codepoint) const {
    Impl& impl = *m_impl;
    if (codepoint < 128) {
        if (!impl.asciiLoaded[codepoint]) {
            impl.ascii[codepoint] = impl.load(codepoint);
            impl.asciiLoaded[codepoint] = true;
        }
        return impl.ascii[codepoint];
    }
    auto found = impl.glyphs.find(codepoint);
    if (found == impl.glyphs.end()) {
        found = impl.glyphs.emplace(codepoint, impl.load(codepoint)).first;
    }
    return found->second;
}

double Font::width(std::string_view text) const {
    double widest = 0;
    for (std::size_t pos = 0;;) {
        LineSpan line = nextLine(*this, text, pos, -1);
        widest = std::max(widest, line.width);
        // Tested after measuring, so an empty text goes round once and the loop ends on the last
        // line.
        if (line.next >= text.size()) {
            return widest;
        }
        pos = line.next;
    }
}

unsigned Font::syncAtlas() const {
    Impl& impl = *m_impl;
    if (!impl.dirty && !impl.resized) {
        return impl.texture;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!impl.texture) {
        glGenTextures(1, &impl.texture);
        glBindTexture(GL_TEXTURE_2D, impl.texture);
        // Coverage in red, read as white with that alpha, so text shares the image shader.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glBindTexture(GL_TEXTURE_2D, impl.texture);
    }
    // A change of height needs new texture storage, so the whole atlas is sent, pending rows
    // included. Otherwise only the rows from `dirtyTop` up to but not including `dirtyBottom` go,
    // at full width. The GL name stays the same in both cases.
    if (impl.resized) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, impl.width, impl.height_, 0, GL_RED, GL_UNSIGNED_BYTE,
                     impl.pixels.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, impl.dirtyTop, impl.width,
                        impl.dirtyBottom - impl.dirtyTop, GL_RED, GL_UNSIGNED_BYTE,
                        impl.pixels.data() +
                            static_cast<std::ptrdiff_t>(impl.dirtyTop) * impl.width);
    }
    impl.dirty = impl.resized = false;
    return impl.texture;
}

} // namespace platform
