#pragma once

#include "platform/graphics/drawable.hpp"

namespace platform {

// A GL texture with its size in pixels: the common part of images and canvases. Drawn whole with
// its top-left corner at the placement's origin, one unit per pixel. Move-only.
class Texture : public Drawable {
  public:
    int width() const { return m_width; }
    int height() const { return m_height; }
    unsigned glName() const { return m_texture; }

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

  protected:
    Texture() = default;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    ~Texture() override;

    void drawOn(Renderer& renderer, const Transform& placement) const override;

    unsigned m_texture = 0;
    int m_width = 0, m_height = 0;
};

} // namespace platform
