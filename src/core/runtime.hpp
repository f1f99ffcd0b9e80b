#pragma once

// The services of the run that the start-up loader makes: locales, commands, fonts, shaders,
// assets, sound groups, pointer input and key bindings, the portal, the progress record and the
// game. The program owns one Runtime between opening and closing the window (its fonts, images
// and shaders are GL objects); the app record points into it.

#include "core/bindings.hpp"
#include "core/cmd.hpp"
#include "core/level/hints.hpp"
#include "core/level_library.hpp"
#include "core/text/text.hpp"
#include "platform/graphics/font.hpp"
#include "platform/graphics/shader.hpp"
#include "utils/pure/value.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Renderer;
}

namespace marbellow {

class Assets;
class Game;
class LegacyImport;
class Music;
class ParticlePool;
class PointerInput;
namespace profile {
class Profiler;
}
class Progress;
class Sfx;
namespace avatar {
class Portal;
}

struct Fonts {
    std::unique_ptr<platform::Font> small;  // tip balloons
    std::unique_ptr<platform::Font> medium; // alerts, statistics
    std::unique_ptr<platform::Font> large;  // labels, menus, credits
    std::unique_ptr<platform::Font> vector; // the oscilloscope's status panel
};

struct Runtime {
    explicit Runtime(platform::Renderer& renderer);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    platform::Renderer& renderer;
    double mtr = 0.001; // metres per vector-mesh unit
    int ppm = 250;      // pixels per metre of the raster image set in use
    std::unique_ptr<profile::Profiler> profile;
    std::optional<Locales> text;
    const LocaleTable* lang = nullptr;
    std::unique_ptr<WindowDisplay> display;
    std::unique_ptr<Commands> cmd;
    Fonts fonts;
    HintFonts hintFonts;
    std::map<std::string, std::shared_ptr<platform::Shader>, std::less<>> shaders;
    std::unique_ptr<Assets> assets;
    std::unique_ptr<Sfx> sfx;
    std::unique_ptr<PointerInput> input;
    KeyBindings bindings;
    std::unique_ptr<avatar::Portal> portal;
    // The progress record, made with the game and filled from the file once the portal exists.
    TablePtr record;
    std::unique_ptr<LegacyImport> legacy;
    std::unique_ptr<Progress> progress;
    std::unique_ptr<Hints> hints;
    std::unique_ptr<Music> music;
    std::unique_ptr<ParticlePool> particles;
    LevelLibrary levels;
    std::unique_ptr<Game> game;
};

} // namespace marbellow
