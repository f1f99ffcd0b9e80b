#pragma once

#include "platform/graphics/types.hpp"

#include <optional>

namespace platform {

// A 2D affine transform: a point (x, y) goes to (a·x + c·y + e, b·x + d·y + f). Steps appended
// with translate, rotate, scale and shear multiply on the right, so they act in the transform's
// own (already moved, turned and scaled) frame.
class Transform {
  public:
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Transform translation(double x, double y);
    static Transform rotation(double angle); // radians, +x towards +y
    static Transform scaling(double sx, double sy);
    static Transform shearing(double kx, double ky);
    // The standard drawing placement: point (ox, oy) of the drawable is put at (x, y), the
    // drawable scaled by (sx, sy), sheared by (kx, ky) and turned by angle about that point.
    static Transform placement(double x, double y, double angle = 0, double sx = 1, double sy = 1,
                               double ox = 0, double oy = 0, double kx = 0, double ky = 0);

    Transform& translate(double x, double y);
    Transform& rotate(double angle);
    Transform& scale(double sx, double sy);
    Transform& shear(double kx, double ky);

    Vec2 apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
    double determinant() const { return a * d - b * c; }
    std::optional<Transform> inverse() const; // none when singular

    friend Transform operator*(const Transform& l, const Transform& r);
    friend bool operator==(const Transform&, const Transform&) = default;
};

// The most the transform lengthens any line: its largest singular value.
double largestStretch(const Transform& t);

// The values of a drawing placement, for callers that keep them apart.
struct Placement {
    double x = 0, y = 0, angle = 0, sx = 1, sy = 1, ox = 0, oy = 0, kx = 0, ky = 0;
    Transform matrix() const { return Transform::placement(x, y, angle, sx, sy, ox, oy, kx, ky); }
};

} // namespace platform
