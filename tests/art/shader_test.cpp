/*
 * Reads crt.glsl as text and compiles it against a renderer made from a new 64 by 64 window;
 * window, renderer and shader must be created in that order, each needing the one before.
 */
#include "platform/graphics/renderer.hpp"
#include "platform/graphics/shader.hpp"
#include "platform/window.hpp"
#include "support/data_tree.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// The screen shader builds through the game's own renderer, with its "size" uniform.
TEST(Shaders, CrtBuildsWithItsSizeUniform) {
    std::ifstream in(arttest::dataDir() / "gfx" / "shaders" / "crt.glsl");
    ASSERT_TRUE(in) << "crt.glsl missing from the data tree";
    std::stringstream source;
    source << in.rdbuf();

    auto window = platform::Window::create({"shader", false, true, 0, 0, 64, 64});
    platform::Renderer renderer(*window);
    std::string error;
    auto shader = platform::Shader::compile(renderer, source.str(), &error);
    // A failed compile must stop here, before the empty optional is dereferenced.
    ASSERT_TRUE(shader.has_value()) << error;
    EXPECT_TRUE(shader->send("size", 64, 64));
}

} // namespace
