#pragma once

// What the object classes take from the run beyond their level: the asset set, the picture
// density, the fonts, the shaders, the mixer, the random source and the options. It is part of
// the game's services: the loader fills it as it makes them; tests fill it with their own.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Font;
class Mixer;
class Random;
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
    platform::Random* random = nullptr;
    platform::Renderer* renderer = nullptr;
    const Options* options = nullptr;
    // A file of the game data (the songs of the scope); nothing when it cannot be read.
    std::function<std::optional<std::string>(std::string_view)> read;
};

} // namespace obj
} // namespace marbellow
