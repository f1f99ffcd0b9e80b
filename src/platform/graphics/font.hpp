#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The bytes of a font file (a face index for collections such as .ttc), shared by every size made
// from it.
struct FontFace {
    std::shared_ptr<const std::string> bytes;
    int index = 0;

    // Keeps the text as read, without a copy (the largest face is 20 MB).
    static FontFace fromBytes(std::string bytes, int index = 0);
    static FontFace fromBytes(std::span<const unsigned char> bytes, int index = 0);
};

// A glyph in the atlas: its rectangle there (pixels), where its bitmap sits relative to the pen
// on the baseline, and how far the pen moves.
struct Glyph {
    int atlasX = 0, atlasY = 0, width = 0, height = 0;
    int left = 0, top = 0; // bitmap's top-left = pen + (left, -top)
    double advance = 0;
};

// FreeType faces at one pixel size: the main face and fallbacks, tried in order for a character
// the earlier ones lack (a character none has draws as nothing). Glyphs are rasterised on first
// use into an atlas that grows as needed. Metrics are in pixels and come from the main face.
// Not movable: text objects keep a pointer to their font.
class Font {
  public:
    // Throws platform::Error when a face cannot be read or the list is empty.
    Font(std::vector<FontFace> faces, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const;
    double ascent() const;
    double descent() const; // positive, below the baseline
    double height() const;  // the face's line height
    // The factor on `height` that separates lines (1 initially).
    void setLineHeight(double factor);
    double lineHeight() const;
    double lineSpacing() const { return height() * lineHeight(); }

    // The width of the text's widest line (lines end at line feeds). UTF-8.
    double width(std::string_view text) const;

    // For the renderer and text objects.
    const Glyph& glyph(char32_t codepoint) const;
    int atlasWidth() const;
    int atlasHeight() const;
    // Uploads newly rasterised glyphs; returns the atlas texture's GL name. Needs a GL context.
    unsigned syncAtlas() const;
    bool atlasDirty() const;
    // Changes whenever the line spacing changes, so laid-out text can tell.
    std::uint64_t stamp() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
