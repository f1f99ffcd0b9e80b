#pragma once

// Outlines of a physics world for debugging, in world coordinates (metres, y up), drawn into
// whatever transform the caller has set: bodies in the colour current at the start, then every
// joint as an opaque red line, which stays the colour afterwards.

#include "utils/host/b2d/world.hpp"

#include <vector>

namespace platform {
class Renderer;
struct Vec2;
} // namespace platform

namespace marbellow::b2d {

class Outlines {
  public:
    void draw(const World& world, platform::Renderer& renderer);
    // The body's fixtures in the body's place.
    void draw(const Body& body, platform::Renderer& renderer);
    // The shape in its body's frame.
    void draw(const Fixture& fixture, platform::Renderer& renderer);

  private:
    void drawBody(const b2Body& body, platform::Renderer& renderer);
    void drawShape(const b2Shape& shape, platform::Renderer& renderer);

    std::vector<platform::Vec2> m_points; // reused from frame to frame
};

} // namespace marbellow::b2d
