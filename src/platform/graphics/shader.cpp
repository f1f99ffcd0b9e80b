/*
 * Wraps a linked GL program and sets its uniforms in step with the renderer's batching. Compiling
 * builds the program first and makes an object only on success, so a compiled shader starts out
 * owning one. Each `send` goes through `uniformFor`, which leaves the program current, so the
 * `glUniform` call has to follow it directly.
 */
#include "platform/graphics/shader.hpp"

#include "platform/graphics/program.hpp"
#include "platform/graphics/renderer.hpp"

#include <epoxy/gl.h>
#include <utility>

namespace platform {

std::optional<Shader> Shader::compile(Renderer& renderer, std::string_view effect,
                                      std::string* error) {
    unsigned program = buildProgram(effect, error);
    if (!program) {
        return std::nullopt;
    }
    return Shader(renderer, program);
}

Shader::Shader(Renderer& renderer, unsigned program)
    : m_renderer(&renderer), m_program(program),
      m_projection(glGetUniformLocation(program, projectionUniform)) {
    m_nameBuffer.reserve(64);
}

// Uniform values live in the program, so the projection's location and stamp move along with it.
// The source is left with program 0, which its destructor skips.
Shader::Shader(Shader&& other) noexcept
    : m_renderer(other.m_renderer), m_program(std::exchange(other.m_program, 0)),
      m_projection(other.m_projection), m_projectionStamp(other.m_projectionStamp),
      m_nameBuffer(std::move(other.m_nameBuffer)) {}

// Swapping hands the old program to `other`, whose destructor deletes it.
Shader& Shader::operator=(Shader&& other) noexcept {
    if (this != &other) {
        std::swap(m_renderer, other.m_renderer);
        std::swap(m_program, other.m_program);
        std::swap(m_projection, other.m_projection);
        std::swap(m_projectionStamp, other.m_projectionStamp);
        std::swap(m_nameBuffer, other.m_nameBuffer);
    }
    return *this;
}

Shader::~Shader() {
    if (m_program) {
        // Comes before the delete, while the program still exists for the renderer.
        m_renderer->releaseShader(*this);
        glDeleteProgram(m_program);
    }
}

int Shader::uniformFor(std::string_view name) {
    // GL needs a terminated string, which a string_view does not promise.
    m_nameBuffer.assign(name);
    int location = glGetUniformLocation(m_program, m_nameBuffer.c_str());
    if (location >= 0) {
        // Pending draws must go out with the old value. `glUniform` acts on the current program,
        // hence the bind; an unknown name (-1) costs neither.
        m_renderer->flushIfUsing(*this);
        glUseProgram(m_program);
    }
    return location;
}

bool Shader::send(std::string_view name, float x) {
    int location = uniformFor(name);
    if (location >= 0) {
        glUniform1f(location, x);
    }
    return location >= 0;
}

bool Shader::send(std::string_view name, float x, float y) {
    int location = uniformFor(name);
    if (location >= 0) {
        glUniform2f(location, x, y);
    }
    return location >= 0;
}

bool Shader::send(std::string_view name, float x, float y, float z) {
    int location = uniformFor(name);
    if (location >= 0) {
        glUniform3f(location, x, y, z);
    }
    return location >= 0;
}

bool Shader::send(std::string_view name, float x, float y, float z, float w) {
    int location = uniformFor(name);
    if (location >= 0) {
        glUniform4f(location, x, y, z, w);
    }
    return location >= 0;
}

} // namespace platform
