/*
 * Builds the whole game around an OpenGL window for each test, loads levels into it and reads back
 * what it draws. SetUp creates the parts from the bottom up, and the game keeps plain pointers to
 * the renderer, mixer, assets and fonts that the fixture owns, so TearDown releases the game
 * before them. A test writes its data files, calls load and then drawFrame, and measures the
 * picture with rgbAt and litIn.
 */
#include "obj_visual/support/visual_frame.hpp"

#include "defs/options.hpp"
#include "obj/media.hpp"
#include "support/artifacts.hpp"
#include "support/fixtures.hpp"
#include "support/font_files.hpp"
#include "support/gl_window.hpp"

#include <sstream>
#include <tuple>
#include <vector>

namespace marbellow::test {

void VisualFrame::SetUp() {
    std::tie(window, renderer) = openGlWindow("objects test", width, height);
    writeData("lvl/ser/visual.ser", fixtureText("obj/visual.ser"));
    fs = std::make_unique<platform::FileSystem>(
        platform::FileSystem::Config{data.str(), save.str(), "marbellow"});
    // Mixer time is the fixture's clock, which stands still unless a test changes clock.now;
    // drawFrame does not advance it.
    mixer = platform::Mixer::silent([this] { return clock.now; });
    app = std::make_unique<App>(*fs, clock, random, env, op);
    app->mixer = mixer.get();
    assets = std::make_unique<Assets>(*app);
    assets->paths = {{"png", "gfx/png/100"}, {"ser", "gfx/ser"}};
    large = std::make_unique<platform::Font>(std::vector{faceFromFile(latinFont)}, 40);
    vectorFont = std::make_unique<platform::Font>(std::vector{faceFromFile(latinFont)}, 16);

    // The loader callback reaches app through this, so app has to outlive the game that holds the
    // callback.
    GameServices services = testServices([this](std::string_view path) { return app->load(path); },
                                         sounds, &app->op, width, height);
    // A reference into the local services, so it must be filled before they are moved into the
    // game. Later changes go through game->services.media.
    obj::Media& media = services.media;
    media.assets = assets.get();
    // Must agree with the factor 100 in px and py, or expected positions miss the drawn ones.
    media.ppm = 100;
    media.large = large.get();
    media.vector = vectorFont.get();
    media.mixer = mixer.get();
    media.renderer = renderer.get();

    services.renderer = renderer.get();
    game = std::make_unique<Game>(std::move(services));
}

void VisualFrame::TearDown() {
    if (lvl) {
        game->unload(lvl);
        lvl.reset();
    }
    game->collectGarbage();
    game.reset();
    // Flushed while the fonts and assets still exist, and before the renderer itself goes.
    renderer->flush();
    large.reset();
    vectorFont.reset();
    assets.reset();
    app.reset();
    mixer.reset();
    fs.reset();
    renderer.reset();
    window.reset();
}

void VisualFrame::writeData(const std::string& path, const std::string& bytes) {
    data.write(path, bytes);
}

void VisualFrame::writePng(const std::string& path, int w, int h) {
    platform::ImageData image{w, h,
                              std::vector<unsigned char>(static_cast<std::size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &image.pixels[static_cast<std::size_t>((y * w + x) * 4)];
            // An odd width gives the extra column to blue: for w = 5, columns 0 and 1 are red and
            // 2 to 4 blue.
            const bool left = x < w / 2;
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
            p[3] = 255;
        }
    }
    const std::vector<unsigned char> png = platform::encodePng(image);
    writeData(path, std::string(png.begin(), png.end()));
}

void VisualFrame::writeMesh(const std::string& path, double w, double h) {
    std::ostringstream text;
    // Six points form two triangles that share a diagonal. For w = 2 and h = 1 they are (0,0)
    // (2,0) (2,1) and (0,0) (2,1) (0,1).
    text << "return {width = " << w << ", height = " << h << ", 0, 0, " << w << ", 0, " << w << ", "
         << h << ", 0, 0, " << w << ", " << h << ", 0, " << h << "}\n";
    writeData(path, text.str());
}

LevelPtr VisualFrame::load(const TablePtr& objects) {
    def = std::make_shared<LevelDef>();
    def->data = rec({{"title", "test"}, {"map", "visual.ser"}});
    def->obj = objects;
    lvl = game->load(def);
    // The loaded level is also made the game's current one. An earlier level is not unloaded here;
    // that is up to the caller.
    game->lvl = lvl;
    return lvl;
}

platform::ImageData VisualFrame::drawFrame(double dt) {
    renderer->reset();
    renderer->clear();
    game->sync(*lvl, dt);
    // Read before present, because OpenGL does not promise the back buffer's contents after a
    // swap.
    platform::ImageData picture = renderer->readPixels();
    renderer->present();
    return picture;
}

void VisualFrame::savePicture(const platform::ImageData& picture, const std::string& name) {
    saveArtifact(picture, name);
}

Rgb rgbAt(const platform::ImageData& image, int x, int y) {
    // Red sits in the lowest byte: 0xff0000ff, an opaque red, gives 255, 0, 0. The top byte is
    // dropped.
    const unsigned p = image.pixel(x, y);
    return {static_cast<int>(p & 0xff), static_cast<int>(p >> 8 & 0xff),
            static_cast<int>(p >> 16 & 0xff)};
}

// The right and bottom bounds are excluded, so neighbouring rectangles share no pixel and an empty
// or reversed one gives 0. Bounds are not clipped to the image, so callers keep them inside it. A
// channel equal to level does not count as lit.
int litIn(const platform::ImageData& image, int x0, int y0, int x1, int y1, int level) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb c = rgbAt(image, x, y);
            if (c.r > level || c.g > level || c.b > level) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace marbellow::test
