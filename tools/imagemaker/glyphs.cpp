/*
 * Turns a line of text into closed outlines by letting FreeType walk each glyph. The callbacks
 * receive a Collector through the user pointer; it holds the outlines so far, the last point and
 * the pen position. Curves are flattened into short straight pieces on the way. Centring comes
 * last, because the width of the line is known only after all glyphs have moved the pen.
 */
#include "glyphs.hpp"

#include "utils/pure/error.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdint>

namespace imagemaker {

namespace {

struct Collector {
    std::vector<std::vector<Vec2>> outlines;
    Vec2 last;
    double scale = 1, penX = 0;

    // Font units point upwards while image units point downwards, so y changes sign.
    Vec2 map(const FT_Vector* v) const { return {penX + v->x * scale, -v->y * scale}; }
    void lineTo(Vec2 p) {
        outlines.back().push_back(p);
        last = p;
    }
};

constexpr int kCurveSteps = 10;

// Starts a new outline; it must run before the other callbacks, which append to the last one.
int moveTo(const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    c->outlines.emplace_back();
    c->lineTo(c->map(to));
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    c->lineTo(c->map(to));
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    // FreeType passes only the control and end points, so the start is the last point stored. It
    // is already in the outline, which is why the steps begin at 1.
    Vec2 a = c->last, b = c->map(control), e = c->map(to);
    for (int i = 1; i <= kCurveSteps; ++i) {
        double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
        // Halfway along, at t = 0.5, the weights are 0.25, 0.5 and 0.25.
        c->lineTo({u * u * a.x + 2 * u * t * b.x + t * t * e.x,
                   u * u * a.y + 2 * u * t * b.y + t * t * e.y});
    }
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    Vec2 a = c->last, b = c->map(c1), d = c->map(c2), e = c->map(to);
    for (int i = 1; i <= kCurveSteps; ++i) {
        double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
        double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        c->lineTo(
            {w0 * a.x + w1 * b.x + w2 * d.x + w3 * e.x, w0 * a.y + w1 * b.y + w2 * d.y + w3 * e.y});
    }
    return 0;
}

// Decodes UTF-8, which the text is expected to be. The first byte tells how many bytes follow: for
// C3 A9, one follows, C3 leaves 3, and 3 * 64 + 0x29 gives E9. A sequence cut off by the end of
// the text stops there.
std::vector<std::uint32_t> codepoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace

std::vector<std::vector<Vec2>> textOutlines(const std::string& fontPath, const std::string& text,
                                            double size, double spacing, Vec2 anchor) {
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        throw marbellow::GameError("freetype failed to start");
    }
    FT_Face face;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        throw marbellow::GameError("font not readable: " + fontPath);
    }
    Collector collector;
    // Glyphs are loaded unscaled, in font units: with size 100 and 1000 units to the em, an
    // advance of 600 moves the pen by 60.
    collector.scale = size / face->units_per_EM;
    FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    for (std::uint32_t cp : codepoints(text)) {
        // A character that fails to load is left out and takes up no room.
        if (FT_Load_Char(face, cp, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ==
            0) {
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &collector);
            collector.penX += face->glyph->advance.x * collector.scale + spacing;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // The pen also moved by `spacing` after the last glyph, which must not count as width: two
    // advances of 60 with spacing 10 leave the pen at 140, but the line is 130 wide and shifts
    // left by 65.
    double shift = anchor.x - (collector.penX - spacing) / 2;
    for (auto& outline : collector.outlines) {
        for (Vec2& p : outline) {
            p.x += shift;
            p.y += anchor.y;
        }
    }
    return collector.outlines;
}

} // namespace imagemaker
