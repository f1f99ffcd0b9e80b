#pragma once

#include "platform/graphics/renderer.hpp"

#include <string_view>

namespace platform {
class Font;
}

namespace videomaker {

// The shapes the clips are drawn from, in the clip's pixels, over the game's renderer. Greys are
// 0 (black) to 1 (white): the backglass tints the clips warm.
class Painter {
  public:
    Painter(platform::Renderer& renderer, const platform::Font& large, const platform::Font& small)
        : m_renderer(renderer), m_large(large), m_small(small) {}

    platform::Renderer& renderer() { return m_renderer; }
    void grey(double level, double alpha = 1);
    void disc(double x, double y, double r);
    void ring(double x, double y, double r, double width);
    // A star of five points, its outer radius r, turned by `angle`.
    void star(double x, double y, double r, double angle);
    // A wedge from the centre between two angles out to radius r.
    void wedge(double x, double y, double r, double from, double to);
    // Text centred on (x, y), scaled.
    void title(std::string_view text, double x, double y, double scale);
    void caption(std::string_view text, double x, double y, double scale);

  private:
    void centred(const platform::Font& font, std::string_view text, double x, double y,
                 double scale);

    platform::Renderer& m_renderer;
    const platform::Font& m_large;
    const platform::Font& m_small;
};

} // namespace videomaker
