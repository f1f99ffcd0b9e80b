#pragma once

#include <memory>
#include <string>
#include <utility>

struct SDL_Window;

namespace platform {

struct WindowConfig {
    std::string title;
    bool fullscreen = true;  // desktop-sized, the display mode is never changed
    bool positioned = false; // false: centred on the first display
    int x = 0, y = 0;
    int width = 0, height = 0; // 0 = desktop size
    bool resizable = true;
    int vsync = 0; // swap interval: 0 off, 1 on, -1 adaptive (falls back to 1)
    int msaa = 0;  // samples per pixel; 0 = none
};

// The game's one window with its OpenGL 3.3 core context, current on the creating thread.
// Sizes are in screen coordinates except `drawableSize`, which is in pixels (they differ on HiDPI
// displays). The video subsystem is held for the window's lifetime.
class Window {
  public:
    // Throws platform::Error when no window or context can be had. A refused sample count is
    // retried without multisampling (with a console line); `samples` tells what was granted.
    static std::unique_ptr<Window> create(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool fullscreen() const;
    // Leaving fullscreen restores the windowed size and position the window had before.
    void setFullscreen(bool on);
    void toggleFullscreen();
    void maximize();

    std::pair<int, int> position() const;
    void setPosition(int x, int y);
    std::pair<int, int> size() const;
    std::pair<int, int> drawableSize() const;
    std::pair<int, int> desktopSize() const; // of the first display
    int samples() const;
    // The refresh rate of the window's display in Hz; 0 when the display does not tell.
    int refreshRate() const;
    // Whether buffer swaps wait for the display (the swap interval took).
    bool vsynced() const;
    // Whether the window is drawn with no display at all (the offscreen video driver).
    bool headless() const;

    void swap();

  private:
    Window(SDL_Window* window, void* context, int samples);

    SDL_Window* m_window;
    void* m_context;
    int m_samples;
    int m_windowedX = 0, m_windowedY = 0, m_windowedW = 0, m_windowedH = 0;
    bool m_haveWindowed = false;
};

} // namespace platform
