#pragma once

#include <span>
#include <string>

namespace marbellow {

struct App;

// What the configuration step hands the platform before the window exists.
struct PlatformConfig {
    std::string title = "Marbellow";
    std::string identity = "marbellow";
    bool console = false;
    bool fullscreen = true; // desktop-sized, no change of display mode
    bool positioned = false;
    int x = 0, y = 0;
    int width = 0, height = 0; // 0 means as large as the desktop
    bool resizable = true;
    int vsync = 0;
    int msaa = 0;
    bool audio = true;
    bool joystick = false;
    bool threads = false;
};

// Fills `env` and `op` of the record (options from the options file unless "--reset" is among
// the arguments) and gives the platform configuration from them.
PlatformConfig configure(App& app, std::span<const std::string> arguments);

} // namespace marbellow
