/*
 * Describes shapes by signed distance: negative inside, zero on the edge and positive outside. The
 * canvas asks for the bounds once to limit the pixels it visits, then for the distance at each of
 * them. The make functions build the shapes, while starPoints and scribbleLines only produce
 * points to pass to makePolygon and makeStrokes. Shapes do not change after construction.
 */
#include "shapes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace imagemaker {

namespace {

constexpr double kPi = std::numbers::pi;

double length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

double segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment. From (0, 0) to (10, 0), the point (5, 3) is
    // 3 away, but (14, 3) is measured to the end and is 5 away. A segment of no length counts as
    // its start point.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return length(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

Box pointsBounds(const std::vector<std::vector<Vec2>>& lines, double pad) {
    // Starts inside out, so that the first point replaces all four sides.
    Box box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const auto& line : lines) {
        for (Vec2 p : line) {
            box.x0 = std::min(box.x0, p.x - pad);
            box.y0 = std::min(box.y0, p.y - pad);
            box.x1 = std::max(box.x1, p.x + pad);
            box.y1 = std::max(box.y1, p.y + pad);
        }
    }
    return box;
}

// The huge negative distance gives full coverage everywhere, so a fill has no soft border at the
// picture's edges, even with a feather.
class Everything : public Shape {
  public:
    Everything(double w, double h) : m_w(w), m_h(h) {}
    double distance(Vec2) const override { return -1e9; }
    Box bounds() const override { return {0, 0, m_w, m_h}; }

  private:
    double m_w, m_h;
};

class Circle : public Shape {
  public:
    Circle(Vec2 c, double r) : m_c(c), m_r(r) {}
    double distance(Vec2 p) const override { return length(p.x - m_c.x, p.y - m_c.y) - m_r; }
    Box bounds() const override { return {m_c.x - m_r, m_c.y - m_r, m_c.x + m_r, m_c.y + m_r}; }

  private:
    Vec2 m_c;
    double m_r;
};

class Ellipse : public Shape {
  public:
    Ellipse(Vec2 c, double rx, double ry, double degrees)
        : m_c(c), m_rx(rx), m_ry(ry), m_cos(std::cos(degrees * kPi / 180)),
          m_sin(std::sin(degrees * kPi / 180)) {}
    // Scaled distance of the stretched circle: exact on the axes, close enough for edges.
    double distance(Vec2 p) const override {
        double dx = p.x - m_c.x, dy = p.y - m_c.y;
        // Turns the point into the ellipse's own axes and divides by the radii, so the edge lies
        // where the length k is 1.
        double u = (dx * m_cos + dy * m_sin) / m_rx, v = (-dx * m_sin + dy * m_cos) / m_ry;
        double k = length(u, v);
        // The centre has no direction and would divide by zero below; its nearest edge is the
        // smaller radius away.
        if (k == 0) {
            return -std::min(m_rx, m_ry);
        }
        // This is the gradient of k, and dividing by its length turns k - 1 back into units. With
        // rx = 10, a point 12 along that axis has k = 1.2 and a gradient of 0.1, which gives 2.
        double gu = u / (k * m_rx), gv = v / (k * m_ry);
        return (k - 1) / length(gu, gv);
    }
    Box bounds() const override {
        // A square of the larger radius holds the ellipse at any angle.
        double r = std::max(m_rx, m_ry);
        return {m_c.x - r, m_c.y - r, m_c.x + r, m_c.y + r};
    }

  private:
    Vec2 m_c;
    double m_rx, m_ry, m_cos, m_sin;
};

class Ring : public Shape {
  public:
    Ring(Vec2 c, double r, double w) : m_c(c), m_r(r), m_w(w) {}
    double distance(Vec2 p) const override {
        // The band lies half on each side of the radius: with r = 50 and a width of 10, a point 47
        // from the centre gives 3 - 5 = -2.
        return std::abs(length(p.x - m_c.x, p.y - m_c.y) - m_r) - m_w / 2;
    }
    Box bounds() const override {
        double r = m_r + m_w / 2;
        return {m_c.x - r, m_c.y - r, m_c.x + r, m_c.y + r};
    }

  private:
    Vec2 m_c;
    double m_r, m_w;
};

class Rect : public Shape {
  public:
    Rect(Vec2 corner, double w, double h, double r) : m_corner(corner), m_w(w), m_h(h), m_r(r) {}
    // Folds the point into one quarter and measures to a box shrunk by the corner radius, then
    // takes that radius off again. With r = 10, the sharp corner itself gives about 14.1 - 10 =
    // 4.1, so it lies outside the rounded shape.
    double distance(Vec2 p) const override {
        double hx = m_w / 2, hy = m_h / 2;
        double qx = std::abs(p.x - m_corner.x - hx) - hx + m_r;
        double qy = std::abs(p.y - m_corner.y - hy) - hy + m_r;
        return length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - m_r;
    }
    Box bounds() const override {
        return {m_corner.x, m_corner.y, m_corner.x + m_w, m_corner.y + m_h};
    }

  private:
    Vec2 m_corner;
    double m_w, m_h, m_r;
};

class Polygon : public Shape {
  public:
    explicit Polygon(std::vector<std::vector<Vec2>> outlines) : m_outlines(std::move(outlines)) {}
    // The size is the distance to the nearest side, and the sign comes from counting sides crossed
    // by a ray to the right. The count runs over all outlines together, so one inside another cuts
    // a hole, whichever way it runs.
    double distance(Vec2 p) const override {
        double best = std::numeric_limits<double>::max();
        bool inside = false;
        for (const auto& ring : m_outlines) {
            // j starts at the last point, so the outline closes without repeating its first one.
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
                Vec2 a = ring[j], b = ring[i];
                best = std::min(best, segmentDistance(p, a, b));
                // A corner at exactly the point's height counts on one side only, so it is not
                // crossed twice. The test also rules out level sides, which would divide by zero
                // in the next line.
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
                    inside = !inside;
                }
            }
        }
        return inside ? -best : best;
    }
    Box bounds() const override { return pointsBounds(m_outlines, 0); }

  private:
    std::vector<std::vector<Vec2>> m_outlines;
};

class Strokes : public Shape {
  public:
    Strokes(std::vector<std::vector<Vec2>> lines, double w) : m_lines(std::move(lines)), m_w(w) {}
    // Taking the nearest segment gives round ends and joins, and lines that cross merge without
    // being painted twice.
    double distance(Vec2 p) const override {
        double best = std::numeric_limits<double>::max();
        for (const auto& line : m_lines) {
            for (std::size_t i = 1; i < line.size(); ++i) {
                best = std::min(best, segmentDistance(p, line[i - 1], line[i]));
            }
        }
        return best - m_w / 2;
    }
    Box bounds() const override { return pointsBounds(m_lines, m_w / 2); }

  private:
    std::vector<std::vector<Vec2>> m_lines;
    double m_w;
};

// Fills everything below a wavy crest. Since y grows downwards, points under the crest have the
// larger y and a negative distance.
class Ridge : public Shape {
  public:
    Ridge(double w, double h, double y, std::vector<Wave> waves)
        : m_w(w), m_h(h), m_y(y), m_waves(std::move(waves)) {}
    // The height gap scaled by the slope's cosine: close to the true distance near the edge.
    double distance(Vec2 p) const override {
        double crest = m_y, slope = 0;
        for (const Wave& w : m_waves) {
            // Each wave fits `count` periods into the width, and `degrees` shifts its phase.
            double k = 2 * kPi * w.count / m_w;
            double a = k * p.x + w.degrees * kPi / 180;
            crest += w.amplitude * std::sin(a);
            slope += w.amplitude * k * std::cos(a);
        }
        // Where the slope is 1, a height gap of 10 counts as about 7.1.
        return (crest - p.y) / std::sqrt(1 + slope * slope);
    }
    Box bounds() const override {
        double top = m_y;
        for (const Wave& w : m_waves) {
            // The crest can rise at most by the sum of all amplitudes.
            top -= std::abs(w.amplitude);
        }
        return {0, top, m_w, m_h};
    }

  private:
    double m_w, m_h, m_y;
    std::vector<Wave> m_waves;
};

} // namespace

std::unique_ptr<Shape> makeRidge(double w, double h, double y, std::vector<Wave> waves) {
    return std::make_unique<Ridge>(w, h, y, std::move(waves));
}
std::unique_ptr<Shape> makeEverything(double w, double h) {
    return std::make_unique<Everything>(w, h);
}
std::unique_ptr<Shape> makeCircle(Vec2 c, double r) {
    return std::make_unique<Circle>(c, r);
}
std::unique_ptr<Shape> makeEllipse(Vec2 c, double rx, double ry, double degrees) {
    return std::make_unique<Ellipse>(c, rx, ry, degrees);
}
std::unique_ptr<Shape> makeRing(Vec2 c, double r, double w) {
    return std::make_unique<Ring>(c, r, w);
}
std::unique_ptr<Shape> makeRect(Vec2 corner, double w, double h, double r) {
    // Limits the corner radius to half the shorter side, as the distance formula requires: a 100
    // by 10 box asked for 20 gets 5.
    return std::make_unique<Rect>(corner, w, h, std::min({r, w / 2, h / 2}));
}
std::unique_ptr<Shape> makePolygon(std::vector<std::vector<Vec2>> outlines) {
    return std::make_unique<Polygon>(std::move(outlines));
}
std::unique_ptr<Shape> makeStrokes(std::vector<std::vector<Vec2>> lines, double w) {
    return std::make_unique<Strokes>(std::move(lines), w);
}

// Tips and inner corners alternate, starting with a tip that points straight up at angle 0, hence
// the 90 degrees taken off. Five points give ten corners, 36 degrees apart.
std::vector<Vec2> starPoints(Vec2 c, double outer, double inner, int points, double degrees) {
    std::vector<Vec2> out;
    for (int i = 0; i < 2 * points; ++i) {
        double a = (degrees - 90) * kPi / 180 + i * kPi / points;
        double r = i % 2 == 0 ? outer : inner;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

// Makes `count` arcs from a seeded generator, so a seed repeats its scribble. Each arc draws five
// numbers in a fixed order; adding or moving a draw changes the pictures of existing seeds.
std::vector<std::vector<Vec2>> scribbleLines(Vec2 c, double radius, int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<std::vector<Vec2>> lines;
    for (int i = 0; i < count; ++i) {
        // Arcs of circles whose centres lie near the middle stay inside the disc.
        double r = radius * (0.35 + 0.6 * u(rng));
        // With a radius of 100, r lies between 35 and 95, and the centre moves by at most 100 - r,
        // so no point goes beyond 100.
        double off = (radius - r) * u(rng);
        double oa = 2 * kPi * u(rng);
        Vec2 o{c.x + off * std::cos(oa), c.y + off * std::sin(oa)};
        double a0 = 2 * kPi * u(rng), span = kPi * (0.3 + 0.7 * u(rng));
        std::vector<Vec2> line;
        // Seventeen points make sixteen straight pieces over an arc of 54 to 180 degrees.
        for (int k = 0; k <= 16; ++k) {
            double a = a0 + span * k / 16;
            line.push_back({o.x + r * std::cos(a), o.y + r * std::sin(a)});
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace imagemaker
