#pragma once

namespace platform {

class Renderer;
class Transform;

// Anything a sprite can show: images, canvases, meshes and text objects. The renderer draws it
// through its current transform, colour, blend mode and shader, after the given placement.
class Drawable {
  public:
    virtual ~Drawable() = default;

  protected:
    friend class Renderer;
    virtual void drawOn(Renderer& renderer, const Transform& placement) const = 0;
};

} // namespace platform
