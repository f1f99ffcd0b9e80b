#include "support/data_tree.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aPos * 0.5 + 0.5;
    vColor = vec4(1.0);
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

std::string compileLog(GLuint shader) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) {
        return {};
    }
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    return log[0] ? log : "compile failed";
}

GLuint compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// The screen shader builds and links on a real GL 3.3 core context, with its "size" uniform.
TEST(Shaders, CrtBuildsWithItsSizeUniform) {
    std::ifstream in(arttest::dataDir() / "gfx" / "shaders" / "crt.glsl");
    ASSERT_TRUE(in) << "crt.glsl missing from the data tree";
    std::stringstream source;
    source << in.rdbuf();

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window =
        SDL_CreateWindow("shader", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
        GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
    }

    GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, source.str());
    EXPECT_EQ(compileLog(vs), "");
    EXPECT_EQ(compileLog(fs), "");
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    EXPECT_GE(glGetUniformLocation(program, "size"), 0);
    EXPECT_GE(glGetUniformLocation(program, "uTexture"), 0);

    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace
