#pragma once

#include "platform/graphics/renderer.hpp"
#include "platform/window.hpp"

#include <memory>
#include <string>
#include <utility>

namespace marbellow::test {

// A placed, windowed (offscreen under the test environment) window of width by height pixels.
std::unique_ptr<platform::Window> openWindow(const std::string& title, int width, int height);

// The window with a renderer on it; `std::tie(window, renderer) = openGlWindow(...)`.
std::pair<std::unique_ptr<platform::Window>, std::unique_ptr<platform::Renderer>>
openGlWindow(const std::string& title, int width, int height);

} // namespace marbellow::test
