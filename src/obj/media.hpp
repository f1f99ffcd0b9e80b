#pragma once

// What the drawing classes take from the run beyond their level: the asset set, the picture
// density, the fonts, the shaders and the options. The program fills the one record once its
// loader has made them; tests fill it with their own.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Font;
class Mixer;
class Renderer;
class Shader;
} // namespace platform

namespace marbellow {

class Assets;
struct Options;

namespace obj {

struct Media {
    Assets* assets = nullptr;
    double ppm = 500;        // raster pixels per metre
    double mtr = 1.0 / 1000; // metres per vector-mesh unit
    platform::Font* large = nullptr;
    platform::Font* vector = nullptr;
    std::map<std::string, std::shared_ptr<platform::Shader>, std::less<>> shaders;
    platform::Mixer* mixer = nullptr;
    platform::Renderer* renderer = nullptr;
    const Options* options = nullptr;
    // A file of the game data (the songs of the scope); nothing when it cannot be read.
    std::function<std::optional<std::string>(std::string_view)> read;
};

Media& media();

} // namespace obj
} // namespace marbellow
