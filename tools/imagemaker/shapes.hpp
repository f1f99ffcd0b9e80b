#pragma once

#include <memory>
#include <vector>

namespace imagemaker {

struct Vec2 {
    double x = 0, y = 0;
};

struct Box {
    double x0, y0, x1, y1;
};

// A shape tells how far a point lies from its edge, in the description's units (negative inside),
// so coverage comes out anti-aliased at any resolution.
class Shape {
  public:
    virtual ~Shape() = default;
    virtual double distance(Vec2 p) const = 0;
    virtual Box bounds() const = 0;
};

std::unique_ptr<Shape> makeEverything(double width, double height);
std::unique_ptr<Shape> makeCircle(Vec2 centre, double radius);
std::unique_ptr<Shape> makeEllipse(Vec2 centre, double rx, double ry, double degrees);
std::unique_ptr<Shape> makeRing(Vec2 centre, double radius, double width);
std::unique_ptr<Shape> makeRect(Vec2 corner, double w, double h, double radius);
// Even-odd filled polygon; several outlines make holes.
std::unique_ptr<Shape> makePolygon(std::vector<std::vector<Vec2>> outlines);
// Polylines of the given width with round ends.
std::unique_ptr<Shape> makeStrokes(std::vector<std::vector<Vec2>> lines, double width);

// One sine wave of a skyline: `count` whole periods across the picture's width.
struct Wave {
    int count;
    double amplitude, degrees;
};
// The land below a skyline of summed waves about the height `y`, down to the picture's bottom;
// whole periods make its left and right edges meet, so the picture tiles across.
std::unique_ptr<Shape> makeRidge(double width, double height, double y, std::vector<Wave> waves);

std::vector<Vec2> starPoints(Vec2 centre, double outer, double inner, int points, double degrees);
// Random circular arcs inside a disc: the twigs of a tumbleweed.
std::vector<std::vector<Vec2>> scribbleLines(Vec2 centre, double radius, int count, unsigned seed);

} // namespace imagemaker
