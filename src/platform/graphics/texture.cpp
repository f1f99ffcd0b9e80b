/*
 * Owns one GL texture name, hands it on in moves and deletes it once; drawing goes to the renderer
 * as a quad covering the whole texture.
 */
#include "platform/graphics/texture.hpp"

#include "platform/graphics/renderer.hpp"

#include <epoxy/gl.h>
#include <utility>

namespace platform {

Texture::Texture(Texture&& other) noexcept
    : m_texture(std::exchange(other.m_texture, 0)), m_width(other.m_width),
      m_height(other.m_height) {}

// Swaps, so the old texture lives until `other` is destroyed; self-assignment changes nothing.
Texture& Texture::operator=(Texture&& other) noexcept {
    std::swap(m_texture, other.m_texture);
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    return *this;
}

Texture::~Texture() {
    // The name is 0 when nothing was created or it was moved away.
    if (m_texture) {
        glDeleteTextures(1, &m_texture);
    }
}

void Texture::drawOn(Renderer& renderer, const Transform& placement) const {
    renderer.drawTextured(m_texture, m_width, m_height,
                          Quad{0, 0, static_cast<double>(m_width), static_cast<double>(m_height)},
                          placement);
}

} // namespace platform
