#pragma once

// What the drawing classes take from the run beyond their level: the asset set, the picture
// density, the fonts, the shaders and the options. The program fills the one record once its
// loader has made them; tests fill it with their own.

#include <map>
#include <memory>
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
};

Media& media();

} // namespace obj
} // namespace marbellow
