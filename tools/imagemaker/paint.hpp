#pragma once

#include "shapes.hpp"

#include <vector>

namespace imagemaker {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Stop {
    double t;
    Rgba color;
};

// Alpha modulated by fractal noise, for clouds and soft textures.
struct Noise {
    double scale = 0; // feature size in units; 0 = no noise
    double amount = 1;
    double contrast = 1;
    int octaves = 4;
    double seed = 0;
    double stretch = 1; // features this many times wider than high
};

// The colour of every point of a shape: flat, or a gradient along a line or around a centre.
struct Paint {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Rgba color{1, 1, 1, 1};
    Vec2 from, to; // linear: t = 0 at `from`, 1 at `to`
    Vec2 centre;   // radial
    double rx = 1, ry = 1;
    std::vector<Stop> stops;
    Noise noise;

    Rgba at(Vec2 p) const;
};

} // namespace imagemaker
