/*
 * Builds, combines and inverts 2D affine matrices and measures how far they stretch. The in-place
 * steps equal a multiplication on the right by the matching matrix; translating and scaling write
 * out just the terms that change. Blend mode names are looked up here too, by exact spelling.
 */
#include "platform/graphics/transform.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Transform Transform::translation(double x, double y) {
    return {1, 0, 0, 1, x, y};
}

Transform Transform::rotation(double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    return {c, s, -s, c, 0, 0};
}

Transform Transform::scaling(double sx, double sy) {
    return {sx, 0, 0, sy, 0, 0};
}

Transform Transform::shearing(double kx, double ky) {
    return {1, ky, kx, 1, 0, 0};
}

Transform Transform::placement(double x, double y, double angle, double sx, double sy, double ox,
                               double oy, double kx, double ky) {
    // translate(x, y) · rotate(angle) · scale(sx, sy) · shear(kx, ky) · translate(-ox, -oy)
    double c = std::cos(angle), s = std::sin(angle);
    Transform t{c * sx, s * sx, -s * sy, c * sy, x, y};
    if (kx != 0 || ky != 0) {
        t = t * shearing(kx, ky);
    }
    // Makes (ox, oy) land on (x, y). With x 100, sx 2, ox 10 and no turn or shear, e becomes 100 -
    // 20 = 80, and 2 * 10 + 80 is 100 again. It has to follow the shear, which changes a to d.
    t.e -= t.a * ox + t.c * oy;
    t.f -= t.b * ox + t.d * oy;
    return t;
}

Transform& Transform::translate(double x, double y) {
    e += a * x + c * y;
    f += b * x + d * y;
    return *this;
}

Transform& Transform::rotate(double angle) {
    return *this = *this * rotation(angle);
}

Transform& Transform::scale(double sx, double sy) {
    a *= sx;
    b *= sx;
    c *= sy;
    d *= sy;
    return *this;
}

Transform& Transform::shear(double kx, double ky) {
    return *this = *this * shearing(kx, ky);
}

std::optional<Transform> Transform::inverse() const {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) {
        return std::nullopt;
    }
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is the old one sent through the inverted linear part and negated, so (e, f) goes
    // back to (0, 0).
    return Transform{ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

// `r` acts on a point first, then `l`, so r's offset passes through l's linear part.
Transform operator*(const Transform& l, const Transform& r) {
    return {l.a * r.a + l.c * r.b, l.b * r.a + l.d * r.b,       l.a * r.c + l.c * r.d,
            l.b * r.c + l.d * r.d, l.a * r.e + l.c * r.f + l.e, l.b * r.e + l.d * r.f + l.f};
}

std::optional<BlendMode> blendModeFromName(std::string_view name) {
    if (name == "alpha") {
        return BlendMode::alpha;
    }
    if (name == "add") {
        return BlendMode::add;
    }
    return std::nullopt;
}

double largestStretch(const Transform& t) {
    const double sum = t.a * t.a + t.b * t.b + t.c * t.c + t.d * t.d;
    const double det = t.determinant();
    // The squared singular values add up to `sum` and multiply to det squared; this takes the
    // larger. Scaling by 3 and 2 gives sum 13, det 6, an inner root of 5 and sqrt(18 / 2) = 3. The
    // max stops rounding from putting a negative under the root when both stretches are equal.
    return std::sqrt((sum + std::sqrt(std::max(sum * sum - 4 * det * det, 0.0))) / 2);
}

} // namespace platform
