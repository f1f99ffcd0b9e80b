/*
 * Keeps a string with its wrapping and lays it out only when needed. The setters just invalidate
 * the stamp; asking for a size runs `relayout`, which refills the cached positions and sizes if
 * the font's stamp differs. Drawing is handed to the renderer.
 */
#include "platform/graphics/text.hpp"

#include "platform/graphics/font.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/graphics/text_layout.hpp"

namespace platform {

Text::Text(Font& font, std::string_view text) : m_font(&font), m_text(text) {}

void Text::set(std::string_view text) {
    m_text = text;
    m_wrapWidth = -1;
    m_align = Align::left;
    m_stamp = ~std::uint64_t{0};
}

void Text::setWrapped(std::string_view text, double wrapWidth, Align align) {
    m_text = text;
    // Below 0 means no wrapping, so a negative width becomes 0, the narrowest wrap.
    m_wrapWidth = wrapWidth < 0 ? 0 : wrapWidth;
    m_align = align;
    m_stamp = ~std::uint64_t{0};
}

void Text::relayout() const {
    if (m_stamp == m_font->stamp()) {
        return;
    }
    m_placed.clear();
    LayoutSize size =
        layoutText(*m_font, m_text, m_wrapWidth, m_align, [&](char32_t cp, double x, double y) {
            // Zero-width glyphs are not kept; their advance is already in the later pen positions.
            if (m_font->glyph(cp).width > 0) {
                m_placed.push_back({cp, x, y});
            }
        });
    m_width = size.width;
    // Empty text still counts one line, and "a\n" counts two.
    m_height = size.lines * m_font->lineSpacing();
    // Laying out may have grown the atlas, which changes the stamp: take it afterwards.
    m_stamp = m_font->stamp();
}

double Text::width() const {
    relayout();
    return m_width;
}

double Text::height() const {
    relayout();
    return m_height;
}

void Text::drawOn(Renderer& renderer, const Transform& placement) const {
    renderer.drawText(*this, placement);
}

} // namespace platform
