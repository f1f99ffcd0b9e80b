/*
 * Turns SDL's process-wide event queue and device state into the game's terms. `pump` empties the
 * queue, and each event becomes at most one call on the sink, with key codes turned into names,
 * buttons renumbered and positions scaled to drawable pixels. The live queries use the same key
 * table and the same scaling, so a polled position agrees with those delivered in events. The
 * class keeps no state of its own; it asks SDL at the time of the call.
 */
#include "platform/input.hpp"

#include <SDL.h>
#include <array>

namespace platform {

namespace {

struct NamedKey {
    SDL_Keycode code;
    const char* name;
};

// Read both ways, and the first match wins. Two codes may share a name: the back key is reported
// as "escape", while a lookup of "escape" yields SDLK_ESCAPE because it stands first.
constexpr std::array kNamedKeys{
    NamedKey{SDLK_RETURN, "return"},
    NamedKey{SDLK_KP_ENTER, "kpenter"},
    NamedKey{SDLK_LALT, "lalt"},
    NamedKey{SDLK_RALT, "ralt"},
    NamedKey{SDLK_LSHIFT, "lshift"},
    NamedKey{SDLK_RSHIFT, "rshift"},
    NamedKey{SDLK_LCTRL, "lctrl"},
    NamedKey{SDLK_RCTRL, "rctrl"},
    NamedKey{SDLK_ESCAPE, "escape"},
    NamedKey{SDLK_AC_BACK, "escape"},
    NamedKey{SDLK_LEFT, "left"},
    NamedKey{SDLK_RIGHT, "right"},
    NamedKey{SDLK_UP, "up"},
    NamedKey{SDLK_DOWN, "down"},
    NamedKey{SDLK_AC_SEARCH, "search"},
    NamedKey{SDLK_MENU, "menu"},
    NamedKey{SDLK_APPLICATION, "menu"},
    NamedKey{SDLK_SPACE, "space"},
    NamedKey{SDLK_TAB, "tab"},
    NamedKey{SDLK_BACKSPACE, "backspace"},
    NamedKey{SDLK_DELETE, "delete"},
    NamedKey{SDLK_HOME, "home"},
    NamedKey{SDLK_END, "end"},
    NamedKey{SDLK_PAGEUP, "pageup"},
    NamedKey{SDLK_PAGEDOWN, "pagedown"},
    NamedKey{SDLK_F1, "f1"},
    NamedKey{SDLK_F2, "f2"},
    NamedKey{SDLK_F3, "f3"},
    NamedKey{SDLK_F4, "f4"},
    NamedKey{SDLK_F5, "f5"},
    NamedKey{SDLK_F6, "f6"},
    NamedKey{SDLK_F7, "f7"},
    NamedKey{SDLK_F8, "f8"},
    NamedKey{SDLK_F9, "f9"},
    NamedKey{SDLK_F10, "f10"},
    NamedKey{SDLK_F11, "f11"},
    NamedKey{SDLK_F12, "f12"},
};

SDL_Keycode keycodeOf(std::string_view name) {
    if (name.size() == 1) {
        char c = name[0];
        // SDL's key codes for lower-case letters and digits are their ASCII values, so the table
        // leaves them out.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            return static_cast<SDL_Keycode>(c);
        }
    }
    for (const auto& key : kNamedKeys) {
        if (name == key.name) {
            return key.code;
        }
    }
    return SDLK_UNKNOWN;
}

// The ratio of drawable pixels to window coordinates of the event's window.
std::pair<double, double> pixelScale(std::uint32_t windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) {
        window = SDL_GetMouseFocus();
    }
    if (!window) {
        return {1, 1};
    }
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // Guards the divisions below. With a window 800 wide and a drawable of 1600 the factor is 2,
    // so a click at 100 lands on pixel 200.
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) {
        return {1, 1};
    }
    return {static_cast<double>(dw) / w, static_cast<double>(dh) / h};
}

// Gives {0, 0} when neither the event's window nor a focused one exists; touch positions then come
// out as 0.
std::pair<int, int> drawableSize(std::uint32_t windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) {
        window = SDL_GetKeyboardFocus();
    }
    int dw = 0, dh = 0;
    if (window) {
        SDL_GL_GetDrawableSize(window, &dw, &dh);
    }
    return {dw, dh};
}

// SDL numbers the middle button 2 and the right one 3; the game the other way round.
int gameButton(std::uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_MIDDLE:
        return 3;
    case SDL_BUTTON_RIGHT:
        return 2;
    default:
        return sdlButton;
    }
}

void deliver(const SDL_Event& event, EventSink& sink) {
    switch (event.type) {
    case SDL_QUIT:
        sink.quitRequested();
        break;
    case SDL_KEYDOWN: {
        std::string name = Input::keyName(event.key.keysym.sym);
        if (!name.empty()) {
            sink.keyPressed(name, event.key.repeat != 0);
        }
        break;
    }
    case SDL_KEYUP: {
        std::string name = Input::keyName(event.key.keysym.sym);
        if (!name.empty()) {
            sink.keyReleased(name);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        auto [sx, sy] = pixelScale(event.button.windowID);
        double x = event.button.x * sx;
        double y = event.button.y * sy;
        // Marks mouse events that SDL made up from a touch, so that a sink handling touches can
        // tell them apart.
        bool fromTouch = event.button.which == SDL_TOUCH_MOUSEID;
        int button = gameButton(event.button.button);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            sink.mousePressed(x, y, button, fromTouch);
        } else {
            sink.mouseReleased(x, y, button, fromTouch);
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        auto [sx, sy] = pixelScale(event.motion.windowID);
        sink.mouseMoved(event.motion.x * sx, event.motion.y * sy,
                        event.motion.which == SDL_TOUCH_MOUSEID);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        auto [dw, dh] = drawableSize(event.tfinger.windowID);
        // Finger positions arrive as fractions of the window: 0.5 in a drawable 1920 wide gives
        // 960.
        double x = event.tfinger.x * dw;
        double y = event.tfinger.y * dh;
        auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            sink.touchPressed(id, x, y);
        } else if (event.type == SDL_FINGERUP) {
            sink.touchReleased(id, x, y);
        } else {
            sink.touchMoved(id, x, y);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The event itself carries window coordinates, so the pixel size is asked for instead.
            auto [dw, dh] = drawableSize(event.window.windowID);
            sink.resized(dw, dh);
        }
        break;
    // User events are dropped here as well, so `takeLibraryEvent` must run before `pump` to get
    // its events.
    default:
        break;
    }
}

} // namespace

void Input::pump(EventSink& sink) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        deliver(event, sink);
    }
}

std::string Input::keyName(std::int32_t keycode) {
    if ((keycode >= SDLK_a && keycode <= SDLK_z) || (keycode >= SDLK_0 && keycode <= SDLK_9)) {
        return std::string(1, static_cast<char>(keycode));
    }
    for (const auto& key : kNamedKeys) {
        if (key.code == keycode) {
            return key.name;
        }
    }
    return {};
}

bool Input::isKeyDown(std::string_view name) {
    SDL_Keycode code = keycodeOf(name);
    if (code == SDLK_UNKNOWN) {
        return false;
    }
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    SDL_Scancode scancode = SDL_GetScancodeFromKey(code);
    // The key's place on the current layout indexes the state array; the checks reject a key with
    // no place on it, whose scancode is 0. The array changes only as SDL processes events.
    return state && scancode > 0 && scancode < count && state[scancode];
}

std::optional<std::pair<double, double>> Input::mousePosition() {
    SDL_Window* focus = SDL_GetMouseFocus();
    // Without mouse focus the pointer is outside the program's windows, so there is no position to
    // give.
    if (!focus) {
        return std::nullopt;
    }
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    auto [sx, sy] = pixelScale(SDL_GetWindowID(focus));
    return std::pair<double, double>{x * sx, y * sy};
}

bool Input::hasMouse() {
#if defined(__ANDROID__)
    return false;
#else
    return true;
#endif
}

bool Input::hasTouch() {
    return SDL_GetNumTouchDevices() > 0;
}

void Input::requestQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    // Going through the queue lets the request reach `quitRequested` by the same path as a quit
    // from the system.
    SDL_PushEvent(&event);
}

void Input::showError(const std::string& title, const std::string& message) {
    // The null parent lets the box appear before any window exists.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

} // namespace platform
