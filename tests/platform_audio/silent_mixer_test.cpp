// The silent mixer: every call accepted, and time kept on its clock as a real mixer would.
#include "platform/audio/mixer.hpp"
#include "platform_audio/support/capture.hpp"
#include "platform_audio/support/sounds.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <sndfile.h>

namespace {

using audio_test::Tone;

class SilentMixer : public ::testing::Test {
  protected:
    double now = 0.0;
    std::unique_ptr<platform::Mixer> mixer = platform::Mixer::silent([this] { return now; });
    // One second of sound.
    std::vector<std::byte> second =
        audio_test::writeTone("second.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1.0});
};

TEST_F(SilentMixer, IsWhatTheMixerGivesWithSoundOff) {
    EXPECT_TRUE(platform::Mixer::open(false)->isSilent());
    EXPECT_TRUE(mixer->isSilent());
}

// A folder where the wave backend would write its file keeps the device from opening.
TEST_F(SilentMixer, IsWhatTheMixerGivesWithoutADevice) {
    std::vector<std::string> lines;
    marbellow::Console::setSink([&](std::string_view line) { lines.emplace_back(line); });
    const auto blocked = audio_test::captureFile();
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    auto fallback = platform::Mixer::open(true);
    std::filesystem::remove(blocked);
    marbellow::Console::setSink(nullptr);
    EXPECT_TRUE(fallback->isSilent());
    EXPECT_EQ(lines, std::vector<std::string>{"sound device unavailable: no device opens"});
    EXPECT_FALSE(audio_test::openCapturingMixer()->isSilent());
}

TEST_F(SilentMixer, SourcesAcceptEveryCall) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::shared_ptr<platform::Voice>> voices = {
        mixer->newSource(mixer->newSoundData(second)),
        mixer->newStreamSource(platform::Decoder::open(second)),
        mixer->newQueueSource(8000, 16, 2),
    };
    for (auto& voice : voices) {
        voice->setVolume(0.5f);
        voice->setVolume(-1.0f);
        voice->setVolume(nan);
        EXPECT_EQ(voice->volume(), 0.0f);
        voice->setPitch(0.0f);
        voice->setPitch(nan);
        EXPECT_GT(voice->pitch(), 0.0f);
        voice->setPosition(nan, 1.0f, -2.0f);
        voice->pause();
        voice->stop();
        voice->play();
        voice->pause();
        voice->play();
        voice->stop();
        EXPECT_FALSE(voice->isPlaying());
    }
    mixer->update();
    EXPECT_EQ(mixer->voices(), 0u);
}

// A played source reports playing for its duration at its pitch; pausing holds the position.
TEST_F(SilentMixer, StaticSourcePlaysForItsDuration) {
    auto source = mixer->play(mixer->newSoundData(second), 1.0f);
    now = 0.9;
    EXPECT_TRUE(source->isPlaying());
    now = 1.0;
    EXPECT_FALSE(source->isPlaying());

    source->play(); // from the start again
    now = 1.5;
    source->pause();
    now = 10.0;
    EXPECT_FALSE(source->isPlaying());
    source->play(); // half a second is left
    now = 10.4;
    EXPECT_TRUE(source->isPlaying());
    now = 10.5;
    EXPECT_FALSE(source->isPlaying());

    source->setPitch(2.0f);
    source->play();
    now = 10.9;
    EXPECT_TRUE(source->isPlaying());
    now = 11.0;
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentMixer, LoopingSourcePlaysUntilStopped) {
    auto source = mixer->newStreamSource(platform::Decoder::open(second));
    source->setLooping(true);
    source->play();
    now = 100.25;
    EXPECT_TRUE(source->isPlaying());
    source->setLooping(false); // a quarter into its run: three quarters are left
    now = 100.9;
    EXPECT_TRUE(source->isPlaying());
    now = 101.0;
    EXPECT_FALSE(source->isPlaying());

    source->setLooping(true);
    source->play();
    source->stop();
    now = 101.1;
    EXPECT_FALSE(source->isPlaying());
}

// Queued blocks play in time: buffers come free as their blocks are heard, the position
// follows, and the source runs dry after the last block until more come and `play` is called.
TEST_F(SilentMixer, QueueSourcePlaysItsBlocksInTime) {
    auto queue = mixer->newQueueSource(1000, 16, 1);
    const std::vector<std::int16_t> block(100); // a tenth of a second
    queue->play();
    EXPECT_FALSE(queue->isPlaying());
    for (int i = 0; i < platform::QueueSource::bufferCount; ++i) {
        EXPECT_TRUE(queue->queue(block));
    }
    EXPECT_FALSE(queue->queue(block));
    EXPECT_EQ(queue->freeBuffers(), 0);
    EXPECT_FALSE(queue->queue({}));

    queue->play();
    now = 0.25;
    EXPECT_TRUE(queue->isPlaying());
    EXPECT_EQ(queue->samplePosition(), 250);
    EXPECT_EQ(queue->freeBuffers(), 2);
    queue->pause();
    now = 5.0;
    EXPECT_EQ(queue->samplePosition(), 250);
    queue->play();
    now = 6.0;
    EXPECT_FALSE(queue->isPlaying());
    EXPECT_EQ(queue->samplePosition(), 800);
    EXPECT_EQ(queue->freeBuffers(), platform::QueueSource::bufferCount);

    ASSERT_TRUE(queue->queue(block));
    queue->play();
    now = 6.05;
    EXPECT_EQ(queue->samplePosition(), 850);
    queue->stop();
    EXPECT_EQ(queue->samplePosition(), 0);
    EXPECT_FALSE(queue->isPlaying());
}

// Programming errors, the same for either mixer.
TEST_F(SilentMixer, RefusesBadArgumentsLikeTheRealMixer) {
    auto real = platform::Mixer::open(true);
    for (auto* m : {mixer.get(), real.get()}) {
        SCOPED_TRACE(m->isSilent() ? "silent" : "real");
        EXPECT_THROW(m->newQueueSource(44100, 24, 2), marbellow::GameError);
        EXPECT_THROW(m->newQueueSource(44100, 16, 3), marbellow::GameError);
        EXPECT_THROW(m->newQueueSource(0, 16, 1), marbellow::GameError);
        EXPECT_THROW(m->newSource(nullptr), marbellow::GameError);
        EXPECT_THROW(m->newStreamSource(nullptr), marbellow::GameError);
        const std::vector<std::int16_t> odd(3);
        EXPECT_THROW(m->newQueueSource(44100, 16, 2)->queue(odd), marbellow::GameError);
    }
    EXPECT_THROW(real->newSource(mixer->newSoundData(second)), marbellow::GameError);
}

} // namespace
