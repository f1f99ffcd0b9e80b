#pragma once

// Level 1 from the level library over the real data tree, in a headless window: scripted
// pointers through the real pointer input, fixed steps, recorded sounds and completions.

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "core/level_library.hpp"
#include "core/visuals/assets.hpp"
#include "core/visuals/effects.hpp"
#include "core/visuals/particles.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/random.hpp"
#include "platform/window.hpp"
#include "support/game_services.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"
#include "utils/host/input/touch.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace level1_test {

using namespace marbellow;

class StillClock : public platform::Clock {
  public:
    double seconds() const override { return 0; }
    std::int64_t processorMilliseconds() const override { return 0; }
    platform::LocalTime localTime() const override { return {}; }
};

// One pointer action of an input script, at a level time.
struct Action {
    enum Kind { press, move, release } kind;
    double t, x, y;
};

class Level1Test : public ::testing::Test {
  protected:
    static constexpr double dt = 1.0 / 60;

    void SetUp() override { open(600, 400); }
    void TearDown() override;
    void open(int width, int height);
    // Loads "1" with its `complete` counted instead of run.
    void load();
    // Steps until level time t, playing the script's actions when their time comes.
    void runUntil(double t, const std::vector<Action>& script = {});
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    platform::ImageData draw(const std::string& artifact);
    double time() const;
    b2Body* body(double id) const { return lvl->world->getBody(id)->raw(); }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    TempDir save;
    StillClock clock;
    platform::SystemRandom random{3};
    std::unique_ptr<platform::FileSystem> fs;
    std::unique_ptr<platform::Mixer> mixer;
    Env env;
    Options op;
    std::unique_ptr<App> app;
    Options options;
    std::unique_ptr<Assets> assets;
    std::unique_ptr<PointerInput> input;
    ParticlePool particles{2000};
    LevelLibrary library;
    std::unique_ptr<Game> game;
    LevelPtr lvl;
    TablePtr progress = Table::make();
    std::vector<marbellow::test::PlayedSound> sounds;
    int completed = 0;
    std::size_t nextAction = 0;
};

} // namespace level1_test
