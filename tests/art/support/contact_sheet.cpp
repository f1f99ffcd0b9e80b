/*
 * Builds a grid of square cells in one RGB buffer and writes it as a PNG. Adding a picture or mesh
 * raises m_count and calls growTo, which makes room and paints the new cell; the item is then
 * scaled to fit, centred and blended over it through cellPixel. Growth can move the buffer, so a
 * pointer from cellPixel holds only until the next add.
 */
#include "contact_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <stb/stb_image_write.h>

namespace arttest {

namespace {
constexpr int kGap = 8;
constexpr std::uint8_t kGround[3] = {40, 42, 58};
constexpr std::uint8_t kCell[3] = {72, 78, 112};
} // namespace

ContactSheet::ContactSheet(int columns, int cell) : m_columns(columns), m_cell(cell) {}

// Takes a count of cells, not an index, and paints the last one. Rows round up: with 12 columns,
// 12 cells need one row and 13 need two.
void ContactSheet::growTo(int cells) {
    int rows = (cells + m_columns - 1) / m_columns;
    int w = m_columns * (m_cell + kGap) + kGap, h = rows * (m_cell + kGap) + kGap;
    // The width never depends on the count, so new rows are appended and earlier cells keep their
    // places. Only the bytes past the old end get the ground colour.
    std::size_t old = m_pixels.size();
    m_pixels.resize(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = old; i < m_pixels.size(); i += 3) {
        std::copy(kGround, kGround + 3, &m_pixels[i]);
    }
    int index = cells - 1;
    for (int y = 0; y < m_cell; ++y) {
        for (int x = 0; x < m_cell; ++x) {
            std::copy(kCell, kCell + 3, cellPixel(index, x, y));
        }
    }
}

std::uint8_t* ContactSheet::cellPixel(int index, int x, int y) {
    int w = m_columns * (m_cell + kGap) + kGap;
    int px = kGap + (index % m_columns) * (m_cell + kGap) + x;
    int py = kGap + (index / m_columns) * (m_cell + kGap) + y;
    return &m_pixels[(static_cast<std::size_t>(py) * w + px) * 3];
}

void ContactSheet::addPicture(const std::vector<std::uint8_t>& rgba, int width, int height) {
    growTo(++m_count);
    // The longer side fills the cell: 256 by 64 in a cell of 128 gives s = 0.5, so 128 by 32 with
    // 48 rows above.
    double s = static_cast<double>(m_cell) / std::max(width, height);
    int ox = static_cast<int>((m_cell - width * s) / 2),
        oy = static_cast<int>((m_cell - height * s) / 2);
    int dw = static_cast<int>(width * s), dh = static_cast<int>(height * s);
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            // Takes the nearest source pixel; the limit catches a quotient that rounds up to the
            // width.
            int sx = std::min(width - 1, static_cast<int>(x / s));
            int sy = std::min(height - 1, static_cast<int>(y / s));
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(sy) * width + sx) * 4];
            std::uint8_t* d = cellPixel(m_count - 1, ox + x, oy + y);
            float a = p[3] / 255.0f;
            for (int c = 0; c < 3; ++c) {
                d[c] = static_cast<std::uint8_t>(std::lround(p[c] * a + d[c] * (1 - a)));
            }
        }
    }
}

void ContactSheet::addMesh(const std::vector<double>& coords, double width, double height) {
    growTo(++m_count);
    constexpr int kSamples = 4;
    double s = m_cell / std::max(width, height);
    double ox = (m_cell - width * s) / 2, oy = (m_cell - height * s) / 2;
    // Samples are marked, not summed, so overlapping triangles don't darken a pixel twice.
    std::vector<std::uint8_t> hits(static_cast<std::size_t>(m_cell) * m_cell * kSamples * kSamples);
    int n = m_cell * kSamples;
    for (std::size_t t = 0; t + 5 < coords.size(); t += 6) {
        double xs[3], ys[3];
        for (int k = 0; k < 3; ++k) {
            xs[k] = (ox + coords[t + 2 * k] * s) * kSamples;
            // Mesh y runs upward and sheet rows run downward, so y is measured from the top of the
            // box.
            ys[k] = (oy + (height - coords[t + 2 * k + 1]) * s) * kSamples;
        }
        double area = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (xs[2] - xs[0]) * (ys[1] - ys[0]);
        // Without area, the test below would still mark samples lying exactly on the triangle's
        // line.
        if (area == 0) {
            continue;
        }
        // The clamped bounds keep the indexes into hits in range even for points outside the box.
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({xs[0], xs[1], xs[2]}))));
        int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({xs[0], xs[1], xs[2]}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({ys[0], ys[1], ys[2]}))));
        int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({ys[0], ys[1], ys[2]}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                double px = x + 0.5, py = y + 0.5;
                double w0 = (xs[1] - px) * (ys[2] - py) - (xs[2] - px) * (ys[1] - py);
                double w1 = (xs[2] - px) * (ys[0] - py) - (xs[0] - px) * (ys[2] - py);
                double w2 = (xs[0] - px) * (ys[1] - py) - (xs[1] - px) * (ys[0] - py);
                // Either winding passes, and zeros count as inside, so no gap opens along an edge
                // two triangles share.
                if ((w0 >= 0 && w1 >= 0 && w2 >= 0) || (w0 <= 0 && w1 <= 0 && w2 <= 0)) {
                    hits[static_cast<std::size_t>(y) * n + x] = 1;
                }
            }
        }
    }
    for (int y = 0; y < m_cell; ++y) {
        for (int x = 0; x < m_cell; ++x) {
            int c = 0;
            for (int j = 0; j < kSamples; ++j) {
                for (int i = 0; i < kSamples; ++i) {
                    c += hits[static_cast<std::size_t>(y * kSamples + j) * n + x * kSamples + i];
                }
            }
            // The share of marked samples is the opacity of black: 8 of 16 turn a ground value of
            // 72 into 36.
            float a = static_cast<float>(c) / (kSamples * kSamples);
            std::uint8_t* d = cellPixel(m_count - 1, x, y);
            for (int k = 0; k < 3; ++k) {
                d[k] = static_cast<std::uint8_t>(std::lround(d[k] * (1 - a)));
            }
        }
    }
}

bool ContactSheet::write(const std::string& path) const {
    int w = m_columns * (m_cell + kGap) + kGap;
    // The height isn't stored; growTo keeps whole rows of three-byte pixels, so this division is
    // exact.
    int h = static_cast<int>(m_pixels.size() / 3 / static_cast<std::size_t>(w));
    return stbi_write_png(path.c_str(), w, h, 3, m_pixels.data(), w * 3) != 0;
}

} // namespace arttest
