#pragma once

#include "paint.hpp"
#include "shapes.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace imagemaker {

enum class Blend { Alpha, Add, Erase };

// One drawing step: a shape filled with a paint.
struct Op {
    std::shared_ptr<const Shape> shape;
    Paint paint;
    double feather = 0; // width of the soft edge, in units
    double alpha = 1;
    Blend blend = Blend::Alpha;
};

// A premultiplied float picture; `scale` is pixels per description unit.
class Canvas {
  public:
    Canvas(int width, int height, double scale);

    void draw(const Op& op);
    // Straight-alpha 8-bit pixels, dithered so that gradients show no bands.
    std::vector<std::uint8_t> quantize(unsigned seed) const;
    int width() const { return m_width; }
    int height() const { return m_height; }

  private:
    int m_width, m_height;
    double m_scale;
    std::vector<Rgba> m_pixels;
};

bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

} // namespace imagemaker
