#pragma once

#include "platform/graphics/texture.hpp"

namespace platform {

// An off-screen render target of a fixed size in pixels that keeps its content from frame to
// frame; `Renderer::setCanvas` draws into it, and it is drawn like an image. Starts transparent.
class Canvas : public Texture {
  public:
    Canvas(int width, int height); // throws platform::Error when the GL refuses the target
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    ~Canvas() override;

    unsigned glFramebuffer() const { return m_framebuffer; }

  private:
    unsigned m_framebuffer = 0;
};

} // namespace platform
