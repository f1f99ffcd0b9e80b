// The clip maker: `videomaker <fonts folder> <output folder>` draws each backglass clip frame by
// frame with the game's renderer off screen, ages it like old television, lays out its tune and
// writes "<name>.ogv".

#include "clip_writer.hpp"
#include "clips.hpp"
#include "film.hpp"
#include "loudness.hpp"
#include "platform/graphics/canvas.hpp"
#include "platform/graphics/font.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/window.hpp"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Clips sit where the music loops sit, so the table's sound follows the option like a tune.
constexpr double kClipLoudness = -18;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The check after the write also catches a file that could not be opened, because the stream stays
// failed.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Makes the clips one after another, with a fresh writer and tune for each, while the window,
// fonts, canvas and painter are shared. The painter keeps references to the renderer and both
// fonts, so they are declared before it and outlive it.
void run(const fs::path& fonts, const fs::path& output) {
    using namespace videomaker;
    auto window =
        platform::Window::create({"videomaker", false, true, 0, 0, kClipWidth, kClipHeight});
    platform::Renderer renderer(*window);
    const std::string face = readFile(fonts / "NotoSans-Bold.ttf");
    platform::Font large({platform::FontFace::fromBytes(face)}, 52);
    platform::Font small({platform::FontFace::fromBytes(face)}, 22);
    platform::Canvas canvas(kClipWidth, kClipHeight);
    Painter paint(renderer, large, small);
    fs::create_directories(output);
    for (const Clip& clip : clips()) {
        ClipWriter writer({kClipWidth, kClipHeight, kClipFps, kClipRate});
        Jingle tune(kClipRate, clip.seconds);
        clip.sound(tune);
        const std::vector<float> sound = tune.render(kClipLoudness);
        // The whole sound goes in ahead of the pictures; the writer sorts the pages by time at the
        // end, so this does not affect the interleaving.
        writer.addSound(sound);
        // A part of a frame is dropped: 3.9 seconds at 25 fps is 97.5, so 97 frames.
        const int frames = static_cast<int>(clip.seconds * kClipFps);
        for (int index = 0; index < frames; ++index) {
            renderer.setCanvas(&canvas);
            renderer.reset();
            renderer.clear({0, 0, 0, 1});
            clip.picture(paint, static_cast<double>(index) / kClipFps);
            // Read back while the canvas is still set, before the next call unsets it.
            platform::ImageData frame = renderer.readPixels();
            renderer.setCanvas(nullptr);
            ageFrame(frame, index);
            writer.addFrame(frame);
        }
        const std::string bytes = writer.finish();
        writeFile(output / (std::string(clip.name) + ".ogv"), bytes);
        // Measured again on the rendered samples, since the limiter in render can leave them a
        // little off the target loudness.
        const marbellow::synth::Loudness measured =
            marbellow::synth::measureLoudness(sound, 1, kClipRate);
        std::cout << clip.name << ".ogv: " << frames << " frames, " << bytes.size() / 1024
                  << " KB, sound " << measured.integrated << " LUFS, peak " << measured.peak
                  << " dBFS\n";
    }
}

} // namespace

// Returns 2 for a wrong number of arguments, 1 when a clip fails and 0 on success. Files of clips
// finished before a failure stay in the output folder.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: videomaker <fonts folder> <output folder>\n";
        return 2;
    }
    try {
        run(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "videomaker: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
