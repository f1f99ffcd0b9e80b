/*
 * Turns drawing steps into an 8-bit picture. Each draw call measures the signed distance from
 * pixel centres to a shape's edge, turns it into coverage and blends the paint into a float buffer
 * whose colours are premultiplied by alpha. Later calls work on what earlier ones left, so their
 * order matters. quantize then divides the alpha out, adds dither and returns four bytes per
 * pixel, row by row, the layout writePng expects.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>
#include <stb/stb_image_write.h>

namespace imagemaker {

namespace {

std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Triangular noise of one step's width, centred on zero.
float ditherAt(int x, int y, int channel, unsigned seed) {
    // Depends only on position, channel and seed, so the same picture gets the same noise on each
    // run.
    std::uint32_t h =
        hash(static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U ^
             static_cast<std::uint32_t>(channel) * 83492791U ^ seed);
    // The two halves of the hash give two numbers in [0, 1); their sum less one lies in [-1, 1).
    float a = static_cast<float>(h & 0xffff) / 65536.0f;
    float b = static_cast<float>(h >> 16) / 65536.0f;
    return a + b - 1.0f;
}

std::uint8_t toByte(float v, float dither) {
    // A value of 0.5 lands on 127.5, so a dither of -0.3 gives 127 and one of 0.2 gives 128. The
    // clamp must come before the cast, since noise can push the result outside a byte's range.
    float q = std::round(v * 255.0f + dither);
    return static_cast<std::uint8_t>(std::clamp(q, 0.0f, 255.0f));
}

} // namespace

Canvas::Canvas(int width, int height, double scale)
    : m_width(width), m_height(height), m_scale(scale),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void Canvas::draw(const Op& op) {
    const double px = 1 / m_scale;
    // The extra pixel gives unfeathered shapes a smooth edge too, and keeps the divisor below
    // above zero.
    const double edge = op.feather + px;
    Box b = op.shape->bounds();
    int x0 = std::max(0, static_cast<int>(std::floor((b.x0 - edge) * m_scale)));
    int y0 = std::max(0, static_cast<int>(std::floor((b.y0 - edge) * m_scale)));
    int x1 = std::min(m_width, static_cast<int>(std::ceil((b.x1 + edge) * m_scale)) + 1);
    int y1 = std::min(m_height, static_cast<int>(std::ceil((b.y1 + edge) * m_scale)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p{(x + 0.5) * px, (y + 0.5) * px};
            double d = op.shape->distance(p);
            // Coverage runs from 1 to 0 over a band `edge` wide and centred on the outline: with
            // an edge of 2, a distance of -1 gives 1, 0 gives 0.5 and 1 gives 0.
            double cover = std::clamp(0.5 - d / edge, 0.0, 1.0);
            if (cover <= 0) {
                continue;
            }
            if (op.feather > 0) {
                cover = cover * cover * (3 - 2 * cover);
            }
            Rgba c = op.paint.at(p);
            float a = static_cast<float>(c.a * cover * op.alpha);
            Rgba& dst = m_pixels[static_cast<std::size_t>(y) * m_width + x];
            switch (op.blend) {
            case Blend::Alpha:
                dst.r = c.r * a + dst.r * (1 - a);
                dst.g = c.g * a + dst.g * (1 - a);
                dst.b = c.b * a + dst.b * (1 - a);
                dst.a = a + dst.a * (1 - a);
                break;
            case Blend::Add:
                dst.r += c.r * a;
                dst.g += c.g * a;
                dst.b += c.b * a;
                // Alpha is raised to at least the brightest channel, so that dividing by it in
                // quantize does not clip the added light until alpha reaches its cap of 1.
                dst.a = std::max({dst.a + a * (1 - dst.a), dst.r, dst.g, dst.b});
                dst.a = std::min(dst.a, 1.0f);
                break;
            case Blend::Erase:
                dst.r *= 1 - a;
                dst.g *= 1 - a;
                dst.b *= 1 - a;
                dst.a *= 1 - a;
                break;
            }
        }
    }
}

std::vector<std::uint8_t> Canvas::quantize(unsigned seed) const {
    // Transparent pixels take the picture's mean colour, so filtering adds no dark fringes.
    double sr = 0, sg = 0, sb = 0, sa = 0;
    for (const Rgba& p : m_pixels) {
        sr += p.r;
        sg += p.g;
        sb += p.b;
        sa += p.a;
    }
    // Both sums are premultiplied, so their ratio is a mean weighted by alpha. An entirely
    // transparent picture would divide by zero and takes black instead.
    Rgba mean = sa > 0 ? Rgba{static_cast<float>(sr / sa), static_cast<float>(sg / sa),
                              static_cast<float>(sb / sa), 0}
                       : Rgba{};
    std::vector<std::uint8_t> out(m_pixels.size() * 4);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const Rgba& p = m_pixels[static_cast<std::size_t>(y) * m_width + x];
            Rgba s = mean;
            if (p.a > 1e-6f) {
                // Added light can exceed the capped alpha, hence the limit of 1.
                s = {std::min(p.r / p.a, 1.0f), std::min(p.g / p.a, 1.0f),
                     std::min(p.b / p.a, 1.0f), p.a};
            }
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * m_width + x) * 4];
            o[0] = toByte(s.r, ditherAt(x, y, 0, seed));
            o[1] = toByte(s.g, ditherAt(x, y, 1, seed));
            o[2] = toByte(s.b, ditherAt(x, y, 2, seed));
            o[3] = p.a > 1e-6f ? toByte(s.a, ditherAt(x, y, 3, seed)) : 0;
        }
    }
    return out;
}

bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

} // namespace imagemaker
