#pragma once

#include "platform/graphics/font.hpp"
#include "platform/graphics/types.hpp"
#include "platform/graphics/utf8.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform {

// Where one line of a text ends and where the next one begins, and the line's width.
struct LineSpan {
    std::size_t end = 0, next = 0;
    double width = 0;
};

// The line starting at `begin`: up to the next line feed, or, with a wrap width of 0 or more, the
// longest run that fits, broken after a blank (the blanks at the break are dropped) or, for a word
// longer than the width, before the first character that does not fit (at least one per line).
inline LineSpan nextLine(const Font& font, std::string_view text, std::size_t begin,
                         double wrapWidth) {
    bool wrap = wrapWidth >= 0;
    double width = 0;
    bool haveBreak = false, inBlanks = false;
    LineSpan atBreak; // end: where the last run of blanks starts; next: past it
    std::size_t pos = begin;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t cp = nextCodepoint(text, pos);
        if (cp == U'\n') {
            return {start, pos, wrap && inBlanks ? atBreak.width : width};
        }
        double advance = font.glyph(cp).advance;
        if (cp == U' ') {
            if (!inBlanks) {
                atBreak = {start, pos, width};
                inBlanks = haveBreak = true;
            }
            atBreak.next = pos;
            width += advance;
            continue;
        }
        inBlanks = false;
        if (wrap && width + advance > wrapWidth && start > begin) {
            if (haveBreak && atBreak.end > begin) {
                return atBreak;
            }
            return {start, start, width};
        }
        width += advance;
    }
    if (wrap && inBlanks) {
        return {atBreak.end, text.size(), atBreak.width};
    }
    return {text.size(), text.size(), width};
}

// Lays the text out from the top-left corner (0, 0): `emit(codepoint, penX, baselineY)` for every
// character drawn. Lines are `lineSpacing` apart; with a wrap width, right alignment puts each
// line's end at the width. Returns the widest line's width and the number of lines.
struct LayoutSize {
    double width = 0;
    int lines = 0;
};

template <typename Emit>
LayoutSize layoutText(const Font& font, std::string_view text, double wrapWidth, Align align,
                      Emit&& emit) {
    LayoutSize size;
    double baseline = std::round(font.ascent());
    std::size_t pos = 0;
    while (true) {
        LineSpan line = nextLine(font, text, pos, wrapWidth);
        double pen = align == Align::right && wrapWidth >= 0 ? wrapWidth - line.width : 0;
        double y = std::round(baseline + size.lines * font.lineSpacing());
        while (pos < line.end) {
            char32_t cp = nextCodepoint(text, pos);
            emit(cp, std::round(pen), y);
            pen += font.glyph(cp).advance;
        }
        size.width = std::max(size.width, line.width);
        ++size.lines;
        bool endedByFeed = line.end < text.size() && text[line.end] == '\n';
        pos = line.next;
        if (pos >= text.size()) {
            size.lines += endedByFeed ? 1 : 0;
            return size;
        }
    }
}

} // namespace platform
