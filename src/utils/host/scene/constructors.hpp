#pragma once

// The scene module: the four constructors. Every made node is detached.

#include "utils/host/scene/sprite.hpp"
#include "utils/host/scene/view.hpp"

namespace marbellow::scene {

NodePtr newNode(double x, double y);
LayerPtr newLayer(double x, double y);
SpritePtr newSprite(double x, double y);
// The viewport in window pixels.
ViewPtr newView(double vx, double vy, double vw, double vh);
// The whole window of that size: the viewport at (0, 0), camera (0, 0), zoom 1.
ViewPtr newView(double windowWidth, double windowHeight);

} // namespace marbellow::scene
