/*
 * Holds one message at a time and draws it as a balloon with an optional pointer. A balloon is
 * refused while a timed message is running, whereas an alert replaces whatever is there. `draw`
 * counts the time down, fits the shape into the window and remembers the box, and the hit test and
 * outline answer from that last drawn box, not from the current text. The shape itself is computed
 * without touching any state.
 */
#include "core/level/hints.hpp"

#include "platform/graphics/font.hpp"
#include "platform/graphics/renderer.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow {

namespace {

// The pointer on the box's side edge, pointing away from the box towards the anchor.
std::array<platform::Vec2, 3> sidePointer(const BalloonShape& s, double ox, double l) {
    double d = ox < 0 ? 1 : -1;
    // The drawn box is l / 2 wider on each side than the text, so the pointer starts there: centre
    // 100, width 60 and l 10 give 135 on the right.
    double bx = s.cx + (s.width / 2 + l / 2) * d;
    return {{{bx, s.cy - l / 2}, {bx + l * d, s.cy - l / 2}, {bx, s.cy + l / 2}}};
}

// The pointer under or over the box; a box pushed far from where it wanted to be points back.
std::array<platform::Vec2, 3> edgePointer(const BalloonShape& s, double x, double y, double oy,
                                          double l) {
    double tx = std::min(std::max(x, s.cx - s.width / 2 + l), s.cx + s.width / 2 - l);
    double d = oy > 0 ? -1 : 1;
    // Fitting into the window can push the box past its anchor. Beyond four text heights the side
    // facing the wanted position wins over the one `oy` chose.
    if (y < s.cy - 4 * l) {
        d = -1;
    }
    if (y > s.cy + 4 * l) {
        d = 1;
    }
    double by = s.cy + (s.height / 2) * d - (l / 2) * d;
    return {{{tx, by + l * d}, {tx, by + 2 * l * d}, {tx + l, by + l * d}}};
}

} // namespace

BalloonShape shapeBalloon(double x, double y, double ox, double oy, double w, int lines, double l,
                          double vw, double vh) {
    // Gaps of a quarter line lie between lines: three lines of 12 give 36 + 6 = 42.
    double h = lines * l + (lines > 1 ? (lines - 1) * l * 0.25 : 0);
    bool offset = ox != 0 || oy != 0;
    bool sideways = std::abs(ox) > std::abs(oy);
    x += ox;
    y += oy;
    if (offset && sideways) {
        // Moves the centre so that the near edge clears the anchor: from 110 with w 40 and l 10 to
        // 145.
        x += (ox < 0 ? -1 : 1) * (1.5 * l + w / 2);
    } else if (offset) {
        y += (oy < 0 ? -1 : 1) * (1.5 * l + h / 2);
    }
    BalloonShape shape;
    shape.width = std::max(w, l);
    shape.height = h;
    // The lower bound is applied last, so a box too wide for the window keeps its left margin:
    // width 120 and l 10 in a window of 100 give a centre of 70.
    shape.cx = std::max(std::min(x, vw - shape.width / 2 - l), shape.width / 2 + l);
    shape.cy = std::max(std::min(y, vh - h / 2 - l), h / 2 + l);
    if (offset) {
        shape.pointer = sideways ? sidePointer(shape, ox, l) : edgePointer(shape, x, y, oy, l);
    }
    return shape;
}

platform::Align alignFor(std::string_view localeCode) {
    return localeCode == "ar" ? platform::Align::right : platform::Align::left;
}

Hints::Hints(const HintFonts& fonts, WindowSize windowSize)
    : m_fonts(fonts), m_windowSize(std::move(windowSize)) {}

// With a delay, the empty message still blocks balloons until `draw` has counted it down; without
// one, a balloon is accepted at once.
void Hints::reset(std::optional<double> delay) {
    m_text.clear();
    m_font = nullptr;
    m_x = m_y = m_ox = m_oy = 0;
    m_timeLeft = delay;
    m_alert = delay.has_value();
}

bool Hints::balloon(std::string_view text, double x, double y, double ox, double oy,
                    std::optional<double> delay) {
    // A message without a delay does not block: the next balloon replaces it.
    if (m_timeLeft && *m_timeLeft > 0) {
        return false;
    }
    m_text.assign(text);
    m_font = &HintFonts::small;
    m_x = x;
    m_y = y;
    m_ox = ox;
    m_oy = oy;
    m_timeLeft = delay;
    m_alert = false;
    return true;
}

void Hints::alert(std::string text, std::optional<double> delay) {
    auto [vw, vh] = m_windowSize();
    m_text = std::move(text);
    m_font = &HintFonts::medium;
    m_x = vw / 2.0;
    m_y = vh / 2.0;
    m_ox = m_oy = 0;
    m_timeLeft = delay;
    m_alert = true;
}

void Hints::move(double x, double y, std::optional<double> ox, std::optional<double> oy) {
    m_x = x;
    m_y = y;
    m_ox = ox.value_or(m_ox);
    m_oy = oy.value_or(m_oy);
}

bool Hints::query(double x, double y) const {
    if (!m_drawn) {
        return false;
    }
    // `left` and `top` are the text's corner while the sizes include the padding, hence the shift
    // by l / 2. The pointer is not part of the hit area.
    const Box& b = *m_drawn;
    double left = b.left - b.l / 2, top = b.top - b.l / 2;
    return left < x && x < left + b.width && top < y && y < top + b.height;
}

std::optional<Hints::Outline> Hints::drawnOutline() const {
    if (!m_drawn) {
        return std::nullopt;
    }
    const Box& b = *m_drawn;
    return Outline{b.left - b.l / 2, b.top - b.l / 2, b.width, b.height};
}

bool Hints::draw(platform::Renderer& renderer, double dt) {
    // Cleared first, so that after each early return below the hit test finds nothing.
    m_drawn.reset();
    if (m_timeLeft) {
        *m_timeLeft -= dt;
        if (*m_timeLeft <= 0) {
            m_alert = false;
            return false;
        }
    }
    platform::Font* font = m_font ? m_fonts.*m_font : nullptr;
    if (m_text.empty() || !font) {
        return false;
    }
    auto [vw, vh] = m_windowSize();
    // The medium font marks an alert, which is centred anew each frame and so follows a resized
    // window; a position given to `move` does not last for it.
    if (m_font == &HintFonts::medium) {
        m_x = vw / 2.0;
        m_y = vh / 2.0;
    }
    font->setLineHeight(0.75);
    double w = font->width(m_text);
    double l = font->ascent();
    int lines = 1 + static_cast<int>(std::count(m_text.begin(), m_text.end(), '\n'));
    BalloonShape s = shapeBalloon(m_x, m_y, m_ox, m_oy, w, lines, l, vw, vh);

    renderer.push();
    renderer.reset();
    if (s.pointer) {
        renderer.polygon(platform::DrawMode::fill, *s.pointer);
    }
    Box box{s.cx - s.width / 2, s.cy - s.height / 2, s.width + l, s.height + l, l};
    m_drawn = box;
    renderer.roundedRectangle(platform::DrawMode::fill, box.left - l / 2, box.top - l / 2,
                              box.width, box.height, l / 2);
    renderer.setColor(0, 0, 0, 1);
    renderer.printWrapped(*font, m_text, box.left, box.top - l / 4, s.width, align);
    renderer.pop();
    return true;
}

} // namespace marbellow
