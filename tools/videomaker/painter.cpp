/*
 * Builds the clips' shapes out of filled or outlined polygons and places text by its centre.
 * Shapes take whatever colour the renderer has at the time, so grey is called before the shapes it
 * should colour. Curves are approximated by straight edges.
 */
#include "painter.hpp"

#include "platform/graphics/font.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace videomaker {

namespace {

// Corners of a disc or ring, 9 degrees apart.
constexpr int kSegments = 40;

} // namespace

void Painter::grey(double level, double alpha) {
    const auto g = static_cast<float>(level);
    m_renderer.setColor(g, g, g, static_cast<float>(alpha));
}

void Painter::disc(double x, double y, double r) {
    std::array<platform::Vec2, kSegments> points;
    for (int i = 0; i < kSegments; ++i) {
        const double a = 2 * std::numbers::pi * i / kSegments;
        points[i] = {x + r * std::cos(a), y + r * std::sin(a)};
    }
    m_renderer.polygon(platform::DrawMode::fill, points);
}

void Painter::ring(double x, double y, double r, double width) {
    m_renderer.setLineWidth(width);
    std::array<platform::Vec2, kSegments> points;
    for (int i = 0; i < kSegments; ++i) {
        const double a = 2 * std::numbers::pi * i / kSegments;
        points[i] = {x + r * std::cos(a), y + r * std::sin(a)};
    }
    m_renderer.polygon(platform::DrawMode::line, points);
    // Back to 1, so that later outlines do not inherit this ring's width.
    m_renderer.setLineWidth(1);
}

void Painter::star(double x, double y, double r, double angle) {
    // Five triangles round a pentagon: each filled as a convex polygon.
    std::array<platform::Vec2, 5> inner;
    for (int i = 0; i < 5; ++i) {
        // Inner corners sit half a step, 36 degrees, past the tips. Taking off a quarter turn
        // points the first tip up when `angle` is 0, as y grows downwards.
        const double a = angle + 2 * std::numbers::pi * (i + 0.5) / 5 - std::numbers::pi / 2;
        inner[i] = {x + 0.4 * r * std::cos(a), y + 0.4 * r * std::sin(a)};
    }
    m_renderer.polygon(platform::DrawMode::fill, inner);
    for (int i = 0; i < 5; ++i) {
        const double a = angle + 2 * std::numbers::pi * i / 5 - std::numbers::pi / 2;
        // Tip i stands between inner corners i - 1 and i; adding 4 modulo 5 is the step back, so
        // tip 0 uses corners 0 and 4.
        const std::array<platform::Vec2, 3> point{
            platform::Vec2{x + r * std::cos(a), y + r * std::sin(a)}, inner[i], inner[(i + 4) % 5]};
        m_renderer.polygon(platform::DrawMode::fill, point);
    }
}

// A plain triangle: the outer edge is straight, so wide angles fall visibly short of the arc.
void Painter::wedge(double x, double y, double r, double from, double to) {
    const std::array<platform::Vec2, 3> points{
        platform::Vec2{x, y}, platform::Vec2{x + r * std::cos(from), y + r * std::sin(from)},
        platform::Vec2{x + r * std::cos(to), y + r * std::sin(to)}};
    m_renderer.polygon(platform::DrawMode::fill, points);
}

void Painter::title(std::string_view text, double x, double y, double scale) {
    centred(m_large, text, x, y, scale);
}

void Painter::caption(std::string_view text, double x, double y, double scale) {
    centred(m_small, text, x, y, scale);
}

// Moves the origin to (x, y) before scaling, so the text grows about its centre: 100 wide at scale
// 2, it spans x - 100 to x + 100. The push and pop keep the transform from leaking into later
// drawing.
void Painter::centred(const platform::Font& font, std::string_view text, double x, double y,
                      double scale) {
    m_renderer.push();
    m_renderer.translate(x, y);
    m_renderer.scale(scale, scale);
    m_renderer.print(font, text, -font.width(text) / 2, -font.height() / 2);
    m_renderer.pop();
}

} // namespace videomaker
