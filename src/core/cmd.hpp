#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace platform {
class Window;
}

namespace marbellow {

class Hints;
class LocaleTable;
class Table;
struct Options;

// The window operations the `toggle` command needs. Sizes are screen coordinates.
class Display {
  public:
    virtual ~Display() = default;
    virtual bool fullscreen() const = 0;
    // May be refused: `fullscreen` then still tells the old mode.
    virtual void setFullscreen(bool on) = 0;
    virtual std::pair<int, int> size() const = 0;
    virtual std::pair<int, int> desktopSize() const = 0;
    virtual void maximize() = 0;
};

// The game's window as a display: desktop-sized fullscreen or a window.
class WindowDisplay final : public Display {
  public:
    explicit WindowDisplay(platform::Window& window) : m_window(window) {}
    bool fullscreen() const override;
    void setFullscreen(bool on) override;
    std::pair<int, int> size() const override;
    std::pair<int, int> desktopSize() const override;
    void maximize() override;

  private:
    platform::Window& m_window;
};

// What the commands change and announce through. Everything is kept by reference and must
// outlive the commands; `lang` gives the active locale table at the moment of each announcement.
struct CommandServices {
    Options& op;
    Display& display;
    Hints& hints;
    Table& progress; // the progress record, for its `hints` switch
    std::function<const LocaleTable&()> lang;
    std::function<void()> quit; // asks the platform to end the program
};

// The one-click commands that change global settings from any screen. The first three announce
// the new state in a 3-second alert and a console line such as "mute:false".
class Commands {
  public:
    explicit Commands(CommandServices services) : m_s(std::move(services)) {}

    // Fullscreen or a window; a refused switch changes nothing and announces nothing.
    void toggle();
    // Tips on or off in the progress record; an absent switch turns them on.
    void hint();
    // Sound and music volumes both to 0, or both back to 1.
    void mute();
    void quit();

    // Announces command `name` ("toggle", "hint" or "mute") in the state `on`.
    void status(std::string_view name, bool on);

  private:
    CommandServices m_s;
};

} // namespace marbellow
