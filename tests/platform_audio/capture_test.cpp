// What the real mixer plays, captured through OpenAL Soft's wave backend and measured.
#include "platform_audio/support/capture.hpp"
#include "platform_audio/support/sounds.hpp"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <thread>

namespace {

using audio_test::Tone;
using Clock = std::chrono::steady_clock;

constexpr double quiet = 0.01;
const Tone halfSecond{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 0.5, 440.0, 0.5};

struct LevelCase {
    float volume;
    float x;
    double left;
    double right;
};

// A mono tone placed hard left or right reaches one output channel at its own RMS times the
// volume; the sine's RMS is its amplitude over the square root of 2.
TEST(MixerCapture, ToneLevelFollowsVolumeAndPosition) {
    const double sine = halfSecond.amplitude / std::sqrt(2.0);
    const LevelCase cases[] = {
        {1.0f, -1.0f, sine, 0.0},
        {0.5f, -1.0f, sine * 0.5, 0.0},
        {0.25f, 1.0f, 0.0, sine * 0.25},
    };
    const auto bytes = audio_test::writeTone("tone.wav", halfSecond);
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " at x " << c.x);
        auto mixer = audio_test::openCapturingMixer();
        {
            auto source = mixer->newSource(mixer->newSoundData(bytes));
            source->setVolume(c.volume);
            source->setPosition(c.x, 0.0f, 0.0f);
            source->play();
            audio_test::run(*mixer, 0.7);
        }
        const auto capture =
            audio_test::finishCapture(std::move(mixer), "level" + std::to_string(index++) + ".wav");
        const long start = capture.firstAudible(quiet * c.volume);
        ASSERT_GE(start, 0);
        const long from = start + capture.rate / 20;
        const long to = start + capture.rate * 7 / 20;
        EXPECT_NEAR(capture.rms(0, from, to), c.left, 0.03 * sine);
        EXPECT_NEAR(capture.rms(1, from, to), c.right, 0.03 * sine);
    }
}

TEST(MixerCapture, CentredToneReachesBothChannelsEqually) {
    const auto bytes = audio_test::writeTone("tone.wav", halfSecond);
    auto mixer = audio_test::openCapturingMixer();
    {
        auto source = mixer->play(mixer->newSoundData(bytes), 1.0f);
        source->setPosition(0.0f, 0.0f, -1.0f);
        audio_test::run(*mixer, 0.7);
    }
    const auto capture = audio_test::finishCapture(std::move(mixer), "centred.wav");
    const long start = capture.firstAudible(quiet);
    ASSERT_GE(start, 0);
    const long from = start + capture.rate / 20;
    const long to = start + capture.rate * 7 / 20;
    const double left = capture.rms(0, from, to);
    EXPECT_GT(left, 0.4 * halfSecond.amplitude / std::sqrt(2.0));
    EXPECT_NEAR(capture.rms(1, from, to), left, 0.01 * left);
}

// The mixer holds what it plays: a sound whose source and data were both dropped at once still
// sounds for its whole length, and the mixer lets go of it when it has ended.
TEST(MixerCapture, ReleasedOneShotPlaysToItsEnd) {
    Tone tone = halfSecond;
    tone.seconds = 0.4;
    const auto bytes = audio_test::writeTone("oneshot.wav", tone);
    auto mixer = audio_test::openCapturingMixer();
    mixer->play(mixer->newSoundData(bytes), 1.0f)->setPosition(-1.0f, 0.0f, 0.0f);
    EXPECT_EQ(mixer->voices(), 1u);
    audio_test::run(*mixer, 0.2);
    EXPECT_EQ(mixer->voices(), 1u);
    audio_test::run(*mixer, 0.5);
    EXPECT_EQ(mixer->voices(), 0u);
    const auto capture = audio_test::finishCapture(std::move(mixer), "oneshot-capture.wav");
    EXPECT_NEAR(capture.audibleSeconds(quiet), tone.seconds, 0.025);
}

// A streamed file shorter than the time it plays loops without gaps; a non-looping one that
// nobody keeps plays once to its end.
TEST(MixerCapture, StreamedSourceLoopsOrPlaysOnce) {
    Tone tone = halfSecond;
    tone.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    tone.seconds = 0.25; // a whole number of cycles, so the loop is seamless
    const auto bytes = audio_test::writeTone("loop.ogg", tone);

    auto mixer = audio_test::openCapturingMixer();
    auto looping = mixer->newStreamSource(platform::Decoder::open(bytes, 1024));
    looping->setLooping(true);
    looping->setPosition(-1.0f, 0.0f, 0.0f);
    looping->play();
    const auto started = Clock::now();
    audio_test::run(*mixer, 1.0);
    EXPECT_TRUE(looping->isPlaying());
    looping->stop();
    const double loopSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    EXPECT_FALSE(looping->isPlaying());
    looping.reset();
    audio_test::run(*mixer, 0.1);
    EXPECT_EQ(mixer->voices(), 0u);
    auto looped = audio_test::finishCapture(std::move(mixer), "looped.wav");
    EXPECT_NEAR(looped.audibleSeconds(quiet), loopSeconds, 0.05);

    mixer = audio_test::openCapturingMixer();
    mixer->newStreamSource(platform::Decoder::open(bytes, 1024))->play();
    audio_test::run(*mixer, 0.6);
    EXPECT_EQ(mixer->voices(), 0u);
    auto once = audio_test::finishCapture(std::move(mixer), "streamed-once.wav");
    EXPECT_NEAR(once.audibleSeconds(quiet), tone.seconds, 0.025);
}

// A file decoded block by block into the queue source as buffers come free: the position
// follows the clock and ends on the file's last frame, and the source runs dry after it.
TEST(MixerCapture, QueueSourcePlaysBlocksAsTheyAreQueued) {
    Tone tone = halfSecond;
    tone.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    tone.channels = 2;
    tone.seconds = 1.0;
    auto decoder = platform::Decoder::open(audio_test::writeTone("queued.flac", tone), 2048);
    ASSERT_NE(decoder, nullptr);

    auto mixer = audio_test::openCapturingMixer();
    auto queue = mixer->newQueueSource(decoder->rate(), decoder->depth(), decoder->channels());
    EXPECT_EQ(queue->freeBuffers(), platform::QueueSource::bufferCount);
    queue->play();
    EXPECT_FALSE(queue->isPlaying());

    std::int64_t queuedFrames = 0;
    std::int64_t last = 0;
    std::int64_t atHalf = -1;
    bool wentBack = false;
    const auto started = Clock::now();
    const auto end = started + std::chrono::milliseconds(1500);
    while (Clock::now() < end) {
        if (queue->freeBuffers() > 0) {
            const auto block = decoder->decode();
            if (queue->queue(block)) {
                queuedFrames += static_cast<std::int64_t>(block.size()) / decoder->channels();
                queue->play();
            }
        }
        const std::int64_t position = queue->samplePosition();
        wentBack = wentBack || position < last;
        last = position;
        if (atHalf < 0 && Clock::now() - started >= std::chrono::milliseconds(500)) {
            atHalf = position;
        }
        mixer->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(wentBack);
    EXPECT_EQ(queuedFrames, decoder->frames());
    EXPECT_EQ(last, decoder->frames());
    EXPECT_NEAR(static_cast<double>(atHalf) / tone.rate, 0.5, 0.1);
    EXPECT_FALSE(queue->isPlaying());
    EXPECT_EQ(queue->freeBuffers(), platform::QueueSource::bufferCount);
    queue.reset();
    const auto capture = audio_test::finishCapture(std::move(mixer), "queued-capture.wav");
    EXPECT_NEAR(capture.audibleSeconds(quiet), tone.seconds, 0.025);
}

} // namespace
