/*
 * Works out the colour of a paint at one point. A gradient first reduces the point to a single
 * position t, then looks that up among the stops; noise afterwards changes only the alpha. The
 * result is not premultiplied.
 */
#include "paint.hpp"

#include <algorithm>
#include <cmath>
#include <stb/stb_perlin.h>

namespace imagemaker {

namespace {

Rgba mix(const Rgba& a, const Rgba& b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
}

// Needs at least one stop, in ascending order of t. Positions beyond either end take the end
// colour, and two stops at the same t make a hard change.
Rgba sample(const std::vector<Stop>& stops, double t) {
    if (t <= stops.front().t) {
        return stops.front().color;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            double span = stops[i].t - stops[i - 1].t;
            // Between stops at 0.2 and 0.6, t = 0.3 gives 0.25, which the smoothing turns into
            // about 0.16.
            float f = span > 0 ? static_cast<float>((t - stops[i - 1].t) / span) : 1.0f;
            // Smooth steps at the stops keep gradients free of visible creases.
            f = f * f * (3 - 2 * f);
            return mix(stops[i - 1].color, stops[i].color, f);
        }
    }
    return stops.back().color;
}

} // namespace

Rgba Paint::at(Vec2 p) const {
    Rgba c = color;
    if (kind == Kind::Linear) {
        double dx = to.x - from.x, dy = to.y - from.y;
        double len2 = dx * dx + dy * dy;
        // Projects the point onto the line: from (0, 0) to (0, 200), the point (50, 50) gives
        // 0.25.
        double t = len2 > 0 ? ((p.x - from.x) * dx + (p.y - from.y) * dy) / len2 : 0;
        c = sample(stops, t);
    } else if (kind == Kind::Radial) {
        // t is 1 on the ellipse with radii rx and ry.
        double u = (p.x - centre.x) / rx, v = (p.y - centre.y) / ry;
        c = sample(stops, std::sqrt(u * u + v * v));
    }
    if (noise.scale > 0) {
        float n = stb_perlin_fbm_noise3(static_cast<float>(p.x / (noise.scale * noise.stretch)),
                                        static_cast<float>(p.y / noise.scale),
                                        static_cast<float>(noise.seed), 2.0f, 0.5f, noise.octaves);
        // The factor stays between 1 - amount and 1: an amount of 0.4 with m = 0.5 keeps 0.8 of
        // the alpha.
        double m = std::clamp(0.5 + 0.5 * n * noise.contrast, 0.0, 1.0);
        c.a *= static_cast<float>(1 - noise.amount + noise.amount * m);
    }
    return c;
}

} // namespace imagemaker
