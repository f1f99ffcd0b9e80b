// Which voices the real mixer holds, and what happens when OpenAL runs out of sources.
#include "platform/audio/mixer.hpp"
#include "platform_audio/support/capture.hpp"
#include "platform_audio/support/sounds.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

const audio_test::Tone longTone{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 5.0};

// A paused source someone keeps stays held and resumes; one nobody keeps can never resume, so
// the mixer lets it go.
TEST(MixerVoices, PausedSourceIsHeldOnlyWhileSomeoneKeepsIt) {
    auto mixer = audio_test::openCapturingMixer();
    auto data = mixer->newSoundData(audio_test::writeTone("long.wav", longTone));
    auto kept = mixer->play(data, 1.0f);
    mixer->play(data, 1.0f)->pause();
    EXPECT_EQ(mixer->voices(), 2u);
    mixer->update();
    EXPECT_EQ(mixer->voices(), 1u);

    kept->pause();
    mixer->update();
    EXPECT_EQ(mixer->voices(), 1u);
    EXPECT_FALSE(kept->isPlaying());
    kept->play();
    EXPECT_TRUE(kept->isPlaying());
    kept->play(); // already playing: not held twice
    EXPECT_EQ(mixer->voices(), 1u);

    kept->stop();
    mixer->update();
    EXPECT_EQ(mixer->voices(), 0u);
}

// Past OpenAL's limit of sources, new ones report honestly that they do not play; sources that
// are gone give their names back, so a second round plays as many as the first.
TEST(MixerVoices, SourcesBeyondTheLimitDoNotPlayAndNamesComeBack) {
    auto mixer = audio_test::openCapturingMixer();
    auto data = mixer->newSoundData(audio_test::writeTone("long.wav", longTone));
    auto round = [&] {
        std::vector<std::shared_ptr<platform::Source>> sources;
        for (int i = 0; i < 300; ++i) {
            sources.push_back(mixer->play(data, 0.0f));
        }
        int playing = 0;
        for (auto& source : sources) {
            playing += source->isPlaying() ? 1 : 0;
            source->stop();
        }
        return playing;
    };
    const int first = round();
    EXPECT_GE(first, 200);
    EXPECT_LT(first, 300);
    mixer->update();
    EXPECT_EQ(mixer->voices(), 0u);
    EXPECT_EQ(round(), first);
}

// Sources and sound data kept past the mixer's end still take every call (the device stays
// open for them), and nothing holds them any more.
TEST(MixerVoices, SourcesMayOutliveTheMixer) {
    auto mixer = audio_test::openCapturingMixer();
    auto data = mixer->newSoundData(audio_test::writeTone("long.wav", longTone));
    auto source = mixer->play(data, 0.5f);
    auto stream = mixer->newStreamSource(
        platform::Decoder::open(audio_test::writeTone("long.wav", longTone)));
    stream->play();
    auto queue = mixer->newQueueSource(22050, 16, 1);
    mixer.reset();
    const std::vector<std::int16_t> block(512);
    EXPECT_TRUE(queue->queue(block));
    queue->play();
    EXPECT_TRUE(queue->isPlaying());
    for (platform::Source* s : {source.get(), stream.get()}) {
        EXPECT_TRUE(s->isPlaying());
        s->setVolume(0.2f);
        s->setPitch(1.5f);
        s->setLooping(true);
        s->pause();
        s->play();
        s->stop();
        EXPECT_FALSE(s->isPlaying());
    }
}

} // namespace
