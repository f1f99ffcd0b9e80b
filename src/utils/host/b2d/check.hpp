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
// The value as Box2D's single precision; raises GameError "<what> must be a finite number" for
// NaN, infinities and numbers beyond the float range (1e39 would become an infinity).
float checked(double value, std::string_view what);
// The same for a number that must not be negative (dampings, densities).
float checkedNotNegative(double value, std::string_view what);
// What b2Body::ResetMassData would assert on or turn into infinities, with `added` counted as one
// more fixture: fixtures with density must give a positive finite mass and, about the centre of
// mass, a positive finite rotational inertia. Checked whatever the body's type and rotation, since
// both can change at run time and every change recomputes the mass.
std::string massProblem(const b2Body& body, const b2MassData* added = nullptr);
// A shape whose bounds at `xf`, widened by the broad phase's margin, are not finite floats.
std::string boundsProblem(const b2Shape& shape, const b2Transform& xf);

} // namespace marbellow::b2d
