#pragma once

// Checks of the input Box2D would otherwise abort on (or silently replace): each gives the
// problem as a short text, empty when the input is sound.

#include <box2d/box2d.h>
#include <string>
#include <vector>

namespace marbellow::b2d {

// Three to eight points whose convex hull keeps at least three points and a positive area.
std::string polygonProblem(const std::vector<b2Vec2>& points);
// At least two points (three for a loop), neighbours farther apart than the engine's slop.
std::string chainProblem(const std::vector<b2Vec2>& points, bool loop);
// Flat x1, y1, x2, y2, ... lists into points; an odd count or a non-finite value raises.
std::vector<b2Vec2> toPoints(const std::vector<double>& flat, std::string_view what);
// Raises GameError "<what> must be a finite number" for NaN and infinities.
float checked(double value, std::string_view what);

} // namespace marbellow::b2d
