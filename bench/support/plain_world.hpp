#pragma once

#include <box2d/box2d.h>
#include <memory>
#include <string>

namespace bench {

// A Box2D world built straight from a world file's text by a loader that knows only what the
// benchmark worlds use (gravity; static, kinematic and dynamic bodies with circles, polygons and
// chains, damping; revolute joints), with no game objects around the bodies. It throws on anything
// else, so that it never quietly builds a different world than the game's loader.
std::unique_ptr<b2World> plainWorld(const std::string& text);

} // namespace bench
