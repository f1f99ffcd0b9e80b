#pragma once

#include <optional>
#include <string_view>

namespace platform {

struct Vec2 {
    double x = 0, y = 0;
};

// Colour and opacity, each 0 to 1 (values outside are clamped when drawn).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// "alpha": ordinary alpha blending; "add": the source, times its alpha, added to what is there.
enum class BlendMode { alpha, add };
std::optional<BlendMode> blendModeFromName(std::string_view name);

// How texture coordinates outside 0..1 are treated; chosen per draw, never stored on an image.
enum class Wrap { clamp, repeat };

// A rectangle of an image in its pixels. With `repeat` it may reach beyond the image, which then
// repeats at its natural density.
struct Quad {
    double x = 0, y = 0, w = 0, h = 0;
    Wrap wrap = Wrap::clamp;
};

// A rectangle of the render target in its pixels, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

enum class DrawMode { fill, line };
enum class LineJoin { miter, none };
enum class Align { left, right };

} // namespace platform
