/*
 * Opens a windowed test window at a given size, alone or with a renderer built on it.
 */
#include "support/gl_window.hpp"

namespace marbellow::test {

std::unique_ptr<platform::Window> openWindow(const std::string& title, int width, int height) {
    platform::WindowConfig config;
    config.title = title;
    config.fullscreen = false;
    config.positioned = true;
    config.width = width;
    config.height = height;
    return platform::Window::create(config);
}

std::pair<std::unique_ptr<platform::Window>, std::unique_ptr<platform::Renderer>>
openGlWindow(const std::string& title, int width, int height) {
    auto window = openWindow(title, width, height);
    auto renderer = std::make_unique<platform::Renderer>(*window);
    // Moving the pointers leaves the window itself at its address; a pair that is kept destroys
    // its renderer before its window.
    return {std::move(window), std::move(renderer)};
}

} // namespace marbellow::test
