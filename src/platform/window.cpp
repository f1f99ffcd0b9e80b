/*
 * Opens the game's window with an OpenGL 3.3 core context and wraps SDL's calls on it. `create`
 * starts the video subsystem, tries the wanted multisampling, falls back to none, and throws if no
 * context can be had. The resulting object owns the window, the context and one hold on the
 * subsystem, and its destructor releases all three. The windowed position and size are saved
 * before entering fullscreen so that leaving it can restore them.
 */
#include "platform/window.hpp"

#include "platform/error.hpp"
#include "utils/pure/log.hpp"

#include <SDL.h>
#include <string_view>

namespace platform {
namespace {

// Holds the video subsystem; SDL counts the holders.
bool startVideo() {
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
void stopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Must run before the window is created, as the attributes shape its pixel format. The reset
// clears what an earlier attempt set.
void setContextAttributes(int msaa) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa > 0 ? msaa : 0);
}

struct Made {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Made tryCreate(const WindowConfig& config, int msaa) {
    setContextAttributes(msaa);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (config.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    int width = config.width, height = config.height;
    SDL_DisplayMode desktop;
    // A size of zero or less means the first display's: 1280 by 0 on a 1920 by 1080 desktop
    // becomes 1280 by 1080.
    if ((width <= 0 || height <= 0) && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        width = width > 0 ? width : desktop.w;
        height = height > 0 ? height : desktop.h;
    }
    int x = config.positioned ? config.x : SDL_WINDOWPOS_CENTERED;
    int y = config.positioned ? config.y : SDL_WINDOWPOS_CENTERED;
    Made made;
    made.window = SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags);
    if (!made.window) {
        return made;
    }
    made.context = SDL_GL_CreateContext(made.window);
    if (!made.context) {
        // The caller tests just the context, so a window without one must not be left behind.
        SDL_DestroyWindow(made.window);
        made.window = nullptr;
    }
    return made;
}

} // namespace

std::unique_ptr<Window> Window::create(const WindowConfig& config) {
    if (!startVideo()) {
        throw Error(std::string("cannot start the video system: ") + SDL_GetError());
    }
    Made made = tryCreate(config, config.msaa);
    if (!made.context && config.msaa > 0) {
        marbellow::log("multisampling refused:", config.msaa, "samples,", SDL_GetError(),
                       "- trying without");
        made = tryCreate(config, 0);
    }
    if (!made.context) {
        // Copied before the shutdown, which could replace SDL's error text.
        std::string reason = SDL_GetError();
        stopVideo();
        throw Error("cannot open a window with OpenGL 3.3: " + reason);
    }
    int samples = 0;
    // The driver may grant another count than was asked for, so the actual one is read; it is 0
    // when none was wanted.
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) != 0 || config.msaa <= 0) {
        samples = 0;
    }
    // A negative value asks for adaptive sync, which not every driver has; plain sync is the
    // fallback.
    if (SDL_GL_SetSwapInterval(config.vsync) != 0 && config.vsync < 0) {
        SDL_GL_SetSwapInterval(1);
    }
    auto window = std::unique_ptr<Window>(new Window(made.window, made.context, samples));
    // Only a windowed start has a geometry worth restoring later.
    if (!config.fullscreen) {
        window->m_haveWindowed = true;
        std::tie(window->m_windowedX, window->m_windowedY) = window->position();
        std::tie(window->m_windowedW, window->m_windowedH) = window->size();
    }
    return window;
}

Window::Window(SDL_Window* window, void* context, int samples)
    : m_window(window), m_context(context), m_samples(samples) {}

Window::~Window() {
    // The context goes before its window, and both before the video subsystem they live in.
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    stopVideo();
}

bool Window::fullscreen() const {
    // The desktop fullscreen flag includes this bit, so both kinds count.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::setFullscreen(bool on) {
    // A repeated call must not go on, or the fullscreen size would be saved as the windowed one.
    if (on == fullscreen()) {
        return;
    }
    if (on) {
        m_haveWindowed = true;
        std::tie(m_windowedX, m_windowedY) = position();
        std::tie(m_windowedW, m_windowedH) = size();
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(m_window, 0);
    if (m_haveWindowed) {
        SDL_SetWindowSize(m_window, m_windowedW, m_windowedH);
        SDL_SetWindowPosition(m_window, m_windowedX, m_windowedY);
    }
}

void Window::toggleFullscreen() {
    setFullscreen(!fullscreen());
}

void Window::maximize() {
    SDL_MaximizeWindow(m_window);
}

std::pair<int, int> Window::position() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    return {x, y};
}

void Window::setPosition(int x, int y) {
    SDL_SetWindowPosition(m_window, x, y);
}

std::pair<int, int> Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {w, h};
}

std::pair<int, int> Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

std::pair<int, int> Window::desktopSize() const {
    SDL_DisplayMode mode;
    // Display 0 is asked; if that fails, the window's own size stands in.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return size();
    }
    return {mode.w, mode.h};
}

int Window::samples() const {
    return m_samples;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        // 0 stands for an unknown rate; SDL itself reports 0 for a display that doesn't tell.
        return 0;
    }
    return mode.refresh_rate;
}

bool Window::vsynced() const {
    // Adaptive sync is -1 here and counts as synced.
    return SDL_GL_GetSwapInterval() != 0;
}

bool Window::headless() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "offscreen";
}

void Window::swap() {
    SDL_GL_SwapWindow(m_window);
}

} // namespace platform
