/*
 * Builds a GL program from a snippet of GLSL that defines `effect`. The snippet goes between a
 * fixed head and a fixed tail whose `main` calls it, and is linked with one shared vertex stage.
 * Each stage is compiled first, and a failure at any step frees what was made before it and
 * returns 0.
 */
#include "platform/graphics/program.hpp"

#include <epoxy/gl.h>

namespace platform {
namespace {

// GLSL 3.30 core; a GLES 3 build swaps the first line for "#version 300 es" and a precision line.
constexpr const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexcoord;
layout(location = 2) in vec4 aColor;
uniform vec4 uProjection;
out vec2 vTexcoord;
out vec4 vColor;
void main() {
    vTexcoord = aTexcoord;
    vColor = aColor;
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
}
)";

constexpr const char* fragmentHead = R"(#version 330 core
in vec2 vTexcoord;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
#line 1
)";

constexpr const char* fragmentTail = R"(
void main() {
    fragColor = effect(vColor, uTexture, vTexcoord);
}
)";

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL gives includes the closing null. One byte is the least, so the call below has
    // room to write even when there is no log.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) {
        log.pop_back();
    }
    return log;
}

// Gives 0 on failure, with the shader already deleted; `error` may be null.
GLuint compileStage(GLenum stage, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) {
            *error = infoLog(shader, false);
        }
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned buildProgram(std::string_view effect, std::string* error) {
    GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) {
        return 0;
    }
    GLuint fragment = compileStage(
        GL_FRAGMENT_SHADER, std::string(fragmentHead) + std::string(effect) + fragmentTail, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked here and goes when the program does, so this serves both
    // outcomes of the link.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) {
            *error = infoLog(program, true);
        }
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace platform
