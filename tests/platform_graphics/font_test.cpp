/*
 * Checks text first by measurement alone, then by the ink it leaves in a frame. The measuring
 * tests compare widths and heights with other measurements of the same font, so they don't depend
 * on exact glyph sizes. The drawing tests count or locate lit pixels to check alignment and to
 * show that glyphs stay intact when the atlas grows.
 */
#include "platform/graphics/text.hpp"
#include "platform_graphics/support/gl_frame.hpp"

#include <gtest/gtest.h>
#include <string>

namespace platform::test {
namespace {

constexpr Rgba black{0, 0, 0, 255};

// Encodes code points from 0x80 to 0xffff in two or three bytes. 0x4e00 gives E4 B8 80: its top 4
// bits, the middle 6 and the low 6.
std::string utf8(char32_t cp) {
    std::string out;
    if (cp < 0x800) {
        out += static_cast<char>(0xc0 | cp >> 6);
    } else {
        out += static_cast<char>(0xe0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
    }
    out += static_cast<char>(0x80 | (cp & 0x3f));
    return out;
}

class Fonts : public ::testing::Test {
  protected:
    // The Latin face comes first and the CJK face is the fallback. Each test gets its own font, so
    // a changed line height doesn't leak into another.
    Font font{{faceFromFile(latinFont), faceFromFile(cjkFont)}, 20};
};

TEST_F(Fonts, WidthIsTheWidestLine) {
    EXPECT_EQ(font.width(""), 0);
    EXPECT_DOUBLE_EQ(font.width("ab\nabcd\nabc"), font.width("abcd"));
    EXPECT_GT(font.width("abcd"), font.width("abc"));
    EXPECT_GT(font.ascent(), 0);
    EXPECT_GT(font.height(), font.ascent());
    // Malformed UTF-8 is read as replacement characters, never past the end.
    for (const char* bad : {"\xff\xfe", "a\xe3\x81", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80"}) {
        // In turn: bytes that can't start a character, a sequence cut short, an overlong slash, a
        // surrogate, and a cut sequence above U+10FFFF.
        EXPECT_GE(font.width(bad), 0) << bad;
    }
}

TEST_F(Fonts, WrappingBreaksAtBlanksOrInsideLongWords) {
    struct Case {
        std::string text;
        std::string fits; // the wrap width is this text's width
        int lines;
        std::string widest;
    };
    const Case cases[] = {
        {"one two three", "one two", 2, "one two"},
        {"one two three", "one two three", 1, "one two three"},
        {"aaaaaaaaaa", "aaa", 4, "aaa"},
        {"abc def", "abc", 2, "abc"},    // the blank at the break counts for neither line
        {"abc    def", "abc", 2, "abc"}, // nor does a run of them
        {"ab\n\ncd", "abcdef", 3, "ab"}, // line feeds still end lines
        {"ab\n", "abcdef", 2, "ab"},     // a final line feed makes an empty last line
        {"こんにちは日本", "こんにち", 2, "こんにち"}, // no blanks: broken by characters
    };
    for (const Case& c : cases) {
        Text text(font);
        // The limit is exactly the width of "fits", so a line that just fits must be kept whole.
        // Ten letters at a width of three split 3, 3, 3, 1, hence four lines.
        text.setWrapped(c.text, font.width(c.fits), Align::left);
        // The number of lines is read from the height, empty lines included.
        EXPECT_DOUBLE_EQ(text.height(), c.lines * font.lineSpacing()) << c.text;
        EXPECT_DOUBLE_EQ(text.width(), font.width(c.widest)) << c.text;
    }
    Text narrow(font);
    narrow.setWrapped("abc", 1, Align::left); // narrower than a letter: one per line
    EXPECT_DOUBLE_EQ(narrow.height(), 3 * font.lineSpacing());
}

TEST_F(Fonts, LineHeightFactorSpacesLinesAndReachesTextObjects) {
    Text text(font, "a\nb\nc");
    double before = text.height();
    EXPECT_DOUBLE_EQ(before, 3 * font.height());
    font.setLineHeight(0.75);
    EXPECT_DOUBLE_EQ(font.lineSpacing(), 0.75 * font.height());
    // The text was laid out before the factor changed, yet its height must follow: 3 × 0.75 = 2.25
    // font heights.
    EXPECT_DOUBLE_EQ(text.height(), 0.75 * before);
    EXPECT_DOUBLE_EQ(text.width(), font.width("a\nb\nc"));
}

using FontFrame = GlFrame;

// The rightmost and leftmost ink columns in a band of rows.
std::pair<int, int> inkColumns(const ImageData& image, int y0, int y1) {
    // A band without ink returns {width, -1}, left greater than right. The left column comes first
    // in the pair.
    int left = image.width, right = -1;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Tests red alone, so it expects light text on a dark background.
            if (rgbaAt(image, x, y).r > 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST_F(FontFrame, AlignmentPutsEachWrappedLineAgainstItsSide) {
    Font font({faceFromFile(latinFont)}, 20);
    int spacing = static_cast<int>(font.lineSpacing());
    renderer->clear();
    renderer->printWrapped(font, "HH\nHHHHHH", 20, 10, 200, Align::right);
    renderer->printWrapped(font, "HH\nHHHHHH", 20, 120, 200, Align::left);
    ImageData picture = frame();
    savePicture(picture, "platform_graphics_align.png");
    for (int line = 0; line < 2; ++line) {
        // The bands step by the truncated spacing, so the second starts less than a pixel early.
        auto [rl, rr] = inkColumns(picture, 10 + line * spacing, 10 + (line + 1) * spacing);
        // The box starts at 20 and is 200 wide, so its right edge is 220. The tolerance leaves
        // room for the blank margin beside a letter.
        EXPECT_NEAR(rr, 220, 4) << "right-aligned line " << line;
        auto [ll, lr] = inkColumns(picture, 120 + line * spacing, 120 + (line + 1) * spacing);
        EXPECT_NEAR(ll, 20, 4) << "left-aligned line " << line;
        // Alignment may move a line but must not change the width of its ink.
        EXPECT_EQ(rr - rl, lr - ll) << "line " << line;
    }
}

TEST_F(FontFrame, TheAtlasGrowsWithoutSpoilingGlyphsDrawnBefore) {
    Font font({faceFromFile(latinFont), faceFromFile(cjkFont)}, 48);
    renderer->clear();
    renderer->print(font, "A", 10, 10);
    // Taken after the first "A" is in, so the growth measured below comes from the 400 new glyphs.
    int atlasBefore = font.atlasHeight();
    std::string many;
    for (char32_t cp = 0x4e00; cp < 0x4e00 + 400; ++cp) {
        many += utf8(cp);
    }
    renderer->print(font, many, 400, 400); // off the frame
    EXPECT_GT(font.atlasHeight(), atlasBefore);
    renderer->print(font, "A", 100, 10);
    Text text(font, "A");
    renderer->draw(text, Placement{190, 10});
    ImageData picture = frame();
    int first = inkIn(picture, 0, 0, 80, 80, black);
    // Guards the comparisons below, which would also hold if nothing were drawn at all.
    EXPECT_GT(first, 200);
    // Each window starts 10 pixels left of its letter, so an intact glyph gives exactly the same
    // count.
    EXPECT_EQ(inkIn(picture, 90, 0, 170, 80, black), first);
    EXPECT_EQ(inkIn(picture, 180, 0, 260, 80, black), first);
}

} // namespace
} // namespace platform::test
