/*
 * Makes a texture that can be drawn into by attaching it to a framebuffer of its own. The Texture
 * base carries the texture and its size, and this class adds ownership of the framebuffer.
 * Construction and destruction call the GL, so its context must be current for both.
 */
#include "platform/graphics/canvas.hpp"

#include "platform/error.hpp"

#include <epoxy/gl.h>
#include <string>
#include <utility>

namespace platform {

Canvas::Canvas(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw Error("a canvas needs a positive size, not " + std::to_string(width) + "x" +
                    std::to_string(height));
    }
    m_width = width;
    m_height = height;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    // Remembered so that making a canvas in the middle of drawing does not redirect the drawing
    // that follows.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // The new storage has undefined contents, and glClear obeys the scissor, which could leave
        // part of them uncleared.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // A constructor that throws never reaches ~Canvas, so the framebuffer must be deleted
        // here.
        glDeleteFramebuffers(1, &m_framebuffer);
        throw Error("the GL refuses a canvas of " + std::to_string(width) + "x" +
                    std::to_string(height));
    }
}

Canvas::Canvas(Canvas&& other) noexcept
    : Texture(std::move(other)), m_framebuffer(std::exchange(other.m_framebuffer, 0)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    Texture::operator=(std::move(other));
    // The old framebuffer passes to the other canvas, whose destructor deletes it.
    std::swap(m_framebuffer, other.m_framebuffer);
    return *this;
}

Canvas::~Canvas() {
    if (m_framebuffer) {
        glDeleteFramebuffers(1, &m_framebuffer);
    }
}

} // namespace platform
