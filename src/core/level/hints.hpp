#pragma once

#include "platform/graphics/types.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
class Font;
class Renderer;
} // namespace platform

namespace marbellow {

// The two fonts of the messages. The record belongs to whoever makes the fonts; it may be filled
// after the hints exist, and a message whose font is still missing is not drawn.
struct HintFonts {
    platform::Font* small = nullptr;  // balloons
    platform::Font* medium = nullptr; // alerts
};

// Where a message goes, in window pixels, y down: the box's centre and size before the padding
// of half an ascent on every side, and the pointer triangle when the message has an offset.
struct BalloonShape {
    double cx = 0, cy = 0;
    double width = 0, height = 0; // the text block: the wider of the text and one ascent
    std::optional<std::array<platform::Vec2, 3>> pointer;
};

// Places a text block `w` wide and `lines` lines high in ascent units `l` at the anchor plus the
// offset, moved clear of the anchor along the offset's larger component and kept inside a window
// of vw by vh pixels (in a window too small for it the top left wins).
BalloonShape shapeBalloon(double x, double y, double ox, double oy, double w, int lines, double l,
                          double vw, double vh);

// The text alignment of a locale: right to left for Arabic.
platform::Align alignFor(std::string_view localeCode);

// One message over the picture at a time, shared by every screen: a balloon in the small font
// pointing at a spot, or an alert in the medium font in the middle of the window. Time passes
// only through `draw`, by the seconds the caller passes.
class Hints {
  public:
    using WindowSize = std::function<std::pair<int, int>()>; // pixels

    // The fonts record and the size function are kept by reference and read at each use.
    Hints(const HintFonts& fonts, WindowSize windowSize);

    // Alignment of the lines inside the box; follows the active locale (`alignFor`).
    platform::Align align = platform::Align::left;

    // Clears the message. With a delay, no balloon is accepted and `ready` is false for that many
    // seconds of drawn frames.
    void reset(std::optional<double> delay = std::nullopt);
    // Ignored while the current message or suppression has time left (false then). Without a
    // delay the balloon stays until replaced or reset. The text is copied into storage kept
    // between messages, so a tip asked for every step allocates nothing.
    bool balloon(std::string_view text, double x, double y, double ox, double oy,
                 std::optional<double> delay = std::nullopt);
    // Always shown at once, replacing any message or suppression.
    void alert(std::string text, std::optional<double> delay);
    // Moves the anchor; an offset component is replaced only when given.
    void move(double x, double y, std::optional<double> ox = std::nullopt,
              std::optional<double> oy = std::nullopt);
    // The message's text; empty after a reset. It stays when the message runs out.
    const std::string& text() const { return m_text; }
    // False during an alert and during a tip suppression.
    bool ready() const { return !m_alert; }
    // Whether the window point lies strictly inside the box of the last `draw`.
    bool query(double x, double y) const;
    // That box in window pixels, y down, as filled (its padding included); nothing when the last
    // `draw` drew nothing.
    struct Outline {
        double left, top, width, height;
    };
    std::optional<Outline> drawnOutline() const;
    // Counts the time down by dt seconds and draws the message over the frame in window pixels;
    // true when it drew. Sets the message font's line-height factor to 0.75 (fonts are shared).
    // The caller's transform comes back; colour, blend mode and scissor are left reset.
    bool draw(platform::Renderer& renderer, double dt);

  private:
    struct Box {
        double left, top, width, height, l;
    };

    const HintFonts& m_fonts;
    WindowSize m_windowSize;
    std::string m_text;
    platform::Font* HintFonts::*m_font = nullptr; // which font of the record; none when cleared
    double m_x = 0, m_y = 0;
    double m_ox = 0, m_oy = 0;
    std::optional<double> m_timeLeft;
    bool m_alert = false;
    std::optional<Box> m_drawn;
};

} // namespace marbellow
