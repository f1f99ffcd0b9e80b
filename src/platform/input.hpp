#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Receives the platform's pending events. Positions are drawable pixels (HiDPI-aware), y down.
// Mouse buttons are numbered as the game counts them: 1 left, 2 right, 3 middle, then 4, 5...
class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void keyPressed(const std::string& /*key*/, bool /*repeat*/) {}
    virtual void keyReleased(const std::string& /*key*/) {}
    virtual void mousePressed(double /*x*/, double /*y*/, int /*button*/, bool /*fromTouch*/) {}
    virtual void mouseReleased(double /*x*/, double /*y*/, int /*button*/, bool /*fromTouch*/) {}
    virtual void mouseMoved(double /*x*/, double /*y*/, bool /*fromTouch*/) {}
    virtual void touchPressed(std::int64_t /*id*/, double /*x*/, double /*y*/) {}
    virtual void touchReleased(std::int64_t /*id*/, double /*x*/, double /*y*/) {}
    virtual void touchMoved(std::int64_t /*id*/, double /*x*/, double /*y*/) {}
    virtual void resized(int /*width*/, int /*height*/) {}
    virtual void quitRequested() {}
};

// The platform's event queue and input devices (process-wide, like the queue itself).
class Input {
  public:
    // Delivers every pending event to the sink, in the order they happened.
    static void pump(EventSink& sink);
    // The game's name of a key ("return", "kpenter", "lalt", "escape", "a", "7"...), or "" for a
    // key the game has no name for.
    static std::string keyName(std::int32_t keycode);
    static bool isKeyDown(std::string_view name);
    // The live mouse position, also while no button is held.
    static std::optional<std::pair<double, double>> mousePosition();
    static bool hasMouse();
    static bool hasTouch();
    // Asks the platform to end the program: a quit event arrives through the next pump.
    static void requestQuit();
    // A modal error box where a display exists; does nothing without one.
    static void showError(const std::string& title, const std::string& message);
};

} // namespace platform
