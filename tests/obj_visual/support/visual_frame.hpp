#pragma once

#include "core/level/game.hpp"
#include "core/visuals/assets.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "lvl/builder.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/font.hpp"
#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/window.hpp"
#include "support/game_services.hpp"
#include "support/scripted_random.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace marbellow::test {

class StillClock final : public platform::Clock {
  public:
    double now = 0;
    double seconds() const override { return now; }
    std::int64_t processorMilliseconds() const override { return 0; }
    platform::LocalTime localTime() const override { return {}; }
};

// A headless 600 by 400 window showing a level over the fixture world "visual.ser" (the scene's
// 6 by 4 metres at 100 pixels per metre, the world origin at the window's centre), with assets,
// fonts and the object media record over a fresh data folder.
class VisualFrame : public ::testing::Test {
  protected:
    static constexpr int width = 600, height = 400;

    void SetUp() override;
    void TearDown() override;

    // Data files; write them before the level binds them.
    void writeData(const std::string& path, const std::string& bytes);
    // A PNG of w by h pixels: left half red, right half blue, opaque.
    void writePng(const std::string& path, int w, int h);
    // A vector mesh whose box is w by h mesh units, filled as a whole.
    void writeMesh(const std::string& path, double w, double h);

    // Loads a level whose object tree is `objects` (a list of object definitions).
    LevelPtr load(const TablePtr& objects);
    // One drawn frame of dt seconds over black; the pixels.
    platform::ImageData drawFrame(double dt);
    // The pixels under $MARBELLOW_ARTIFACTS as a PNG.
    void savePicture(const platform::ImageData& picture, const std::string& name);

    // Window pixel of a world point.
    static int px(double x) { return static_cast<int>(width / 2 + 100 * x); }
    static int py(double y) { return static_cast<int>(height / 2 - 100 * y); }

    TempDir data, save;
    std::vector<PlayedSound> sounds;
    StillClock clock;
    ScriptedRandom random;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<platform::FileSystem> fs;
    std::unique_ptr<platform::Mixer> mixer;
    Env env;
    Options op;
    std::unique_ptr<App> app;
    std::unique_ptr<Assets> assets;
    std::unique_ptr<platform::Font> large, vectorFont;
    std::unique_ptr<Game> game;
    LevelDefPtr def;
    LevelPtr lvl;
};

using lvl::list;
using lvl::rec;

// Red, green, blue bytes of a pixel.
struct Rgb {
    int r, g, b;
};
Rgb rgbAt(const platform::ImageData& image, int x, int y);
// Pixels in the rectangle brighter than `level` in any channel.
int litIn(const platform::ImageData& image, int x0, int y0, int x1, int y1, int level = 64);

} // namespace marbellow::test
