#pragma once

#include "core/level/game.hpp"
#include "core/visuals/assets.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "lvl/builder.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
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
#include <vector>

namespace marbellow::test {

// Counts the particles put in.
class CountingEffect : public LevelEffect {
  public:
    void insert(double x, double y, double, double) override { at.push_back({x, y}); }
    void emitBody(int, const b2d::Body&, double, double) override {}
    void emitTrail(int, double, double, double, double, double, double, double) override {}
    void sync() override {}
    void clear() override {}
    std::vector<std::pair<double, double>> at;
};

class FixedClock : public platform::Clock {
  public:
    double seconds() const override { return 0; }
    std::int64_t processorMilliseconds() const override { return 0; }
    platform::LocalTime localTime() const override { return {}; }
};

// A real game over the data tree and a headless window, with recorded sound loops.
class SwarmTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a level over the fixture world "obj/swarm.ser" whose only object is `def`.
    obj::Base& load(TablePtr def);
    void sync(double dt, int frames = 1);
    // Draws the level's view and keeps the frame as a PNG among the artifacts.
    platform::ImageData draw(const std::string& artifact);
    void unload();
    RecordingSource& loop(const std::string& group) const;

    template <typename T>
    T& as(obj::Base& object) {
        auto* typed = dynamic_cast<T*>(&object);
        EXPECT_NE(typed, nullptr);
        return *typed;
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    TempDir save;
    FixedClock clock;
    // Queued numbers first, then a fixed-seed sequence.
    ScriptedRandom random{7};
    std::unique_ptr<platform::FileSystem> fs;
    std::unique_ptr<platform::Mixer> mixer;
    Env env;
    Options op;
    std::unique_ptr<App> app;
    Options options;
    std::unique_ptr<Assets> assets;
    std::unique_ptr<Game> game;
    LevelPtr lvl;
    std::vector<PlayedSound> sounds;
    std::shared_ptr<CountingEffect> shine = std::make_shared<CountingEffect>();
};

using lvl::list;
using lvl::rec;

} // namespace marbellow::test
