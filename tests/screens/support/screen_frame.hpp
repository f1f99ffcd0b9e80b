#pragma once

#include "core/runtime.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "support/headless_app.hpp"
#include "utils/host/app.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace marbellow::test {

// The real start-up loader over the game data on an offscreen 640 by 360 window with a fresh
// save folder, and the states registered: the screens run as they do in the game.
class ScreenFrame : public ::testing::Test, protected HeadlessApp {
  protected:
    static constexpr int width = 640, height = 360;

    ScreenFrame();
    ~ScreenFrame() override;

    // Calls the top state's action with the arguments.
    void call(const std::string& action, std::initializer_list<Value> args = {});
    // One frame as the main loop runs it: update, then draw, both by dt.
    void frame(double dt);
    // Writes the back buffer under $MARBELLOW_ARTIFACTS as a PNG and gives it back.
    platform::ImageData savePicture(const std::string& name);
};

// The average of the r, g and b bytes of the pixel.
int brightness(const platform::ImageData& image, int x, int y);
// How many pixels of the rectangle are brighter than the level.
int brighterIn(const platform::ImageData& image, int x0, int y0, int x1, int y1, int level);

} // namespace marbellow::test
