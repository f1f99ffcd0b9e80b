#pragma once

#include "platform/graphics/drawable.hpp"
#include "platform/graphics/types.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Font;

// A formatted text object: a text in one font, optionally wrapped to a width and aligned, laid
// out once and drawn like an image (its top-left corner at the placement's origin, one unit per
// pixel). The font must outlive it; a change of the font's line height shows at the next draw.
class Text : public Drawable {
  public:
    explicit Text(Font& font, std::string_view text = {});

    void set(std::string_view text); // no wrapping: lines end at line feeds only
    void setWrapped(std::string_view text, double wrapWidth, Align align);
    const std::string& text() const { return m_text; }
    const Font& font() const { return *m_font; }

    double width() const;  // the widest line
    double height() const; // lines times the font's line spacing

  protected:
    void drawOn(Renderer& renderer, const Transform& placement) const override;

  private:
    friend class Renderer;
    struct Placed {
        char32_t codepoint;
        double x, y; // pen on the baseline
    };
    void relayout() const;

    Font* m_font;
    std::string m_text;
    double m_wrapWidth = -1; // below 0: no wrapping
    Align m_align = Align::left;
    mutable std::vector<Placed> m_placed;
    mutable double m_width = 0, m_height = 0;
    mutable std::uint64_t m_stamp = ~std::uint64_t{0};
};

} // namespace platform
