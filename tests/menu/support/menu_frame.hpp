#pragma once

#include "core/runtime.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "states/menu.hpp"
#include "support/headless_app.hpp"
#include "utils/host/app.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace marbellow {

// Stands for the level runner beneath the menu: records the actions it hears, with the language
// in force when `reset` came.
class RunnerStandIn final : public State {
  public:
    RunnerStandIn(App& app, Runtime& runtime);
    std::vector<std::string> heard;
    std::string loaded;
    std::string langAtReset, optionAtReset;
};

// The real start-up loader over the real game data on an offscreen window (a 1920 by 1080
// desktop), a fresh save folder, the real state registry and a runner stand-in at the bottom of
// the stack.
class MenuFrame : public ::testing::Test, protected test::HeadlessApp {
  protected:
    MenuFrame(int width = 960, int height = 540);
    ~MenuFrame() override;

    // Pushes the menu with the module and runs frames until its page is fully shown.
    Menu& open(const std::string& module);
    // One frame: update, then draw, with the same time step.
    void frame(double dt = 1.0 / 60);
    // Frames until the menu accepts input (or is gone); false when it never did.
    bool untilIdle();
    // Frames until the menu has left the stack; false when it stayed.
    bool untilClosed();
    void press(double x, double y, const std::string& id = "left");
    void release(double x, double y, const std::string& id = "left");
    void click(std::pair<double, double> at);
    Menu* menu() const;
    // Draws one frame of the top state and writes it under MARBELLOW_ARTIFACTS.
    platform::ImageData snapshot(const std::string& file);

    RunnerStandIn* runner = nullptr;
};

} // namespace marbellow
