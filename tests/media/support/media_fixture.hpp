#pragma once

#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "support/scripted_random.hpp"
#include "support/temp_dir.hpp"
#include "utils/host/app.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace media_test {

// Time that moves only when the test moves it.
class ManualClock final : public platform::Clock {
  public:
    double now = 100;
    double seconds() const override { return now; }
    std::int64_t processorMilliseconds() const override { return 0; }
    platform::LocalTime localTime() const override { return {}; }
};

using marbellow::test::ScriptedRandom;

// A short mono WAV of silence, as bytes.
std::string silentWav(int frames = 441);

// An App over a fresh data folder and save folder, with a silent mixer on the manual clock.
class MediaTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a data file; call before the file system is used for it (PhysicsFS lists live).
    void writeData(const std::string& path, const std::string& bytes);

    marbellow::TempDir data, save;
    ManualClock clock;
    ScriptedRandom random;
    std::unique_ptr<platform::FileSystem> fs;
    std::unique_ptr<platform::Mixer> mixer;
    marbellow::Env env;
    marbellow::Options op;
    std::unique_ptr<marbellow::App> app;
};

} // namespace media_test
