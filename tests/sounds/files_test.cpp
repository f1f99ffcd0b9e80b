// Every sound file decodes, stays below -1 dBFS and is silent only where it should be.
//
// The files are decoded with libsndfile, the decoder under the game's mixer.

#include "support/audio.hpp"
#include "support/loops.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

bool isLooped(const std::string& stem) {
    const auto& looped = sounds::loopedGroups();
    return std::find(looped.begin(), looped.end(), sounds::groupOf(stem)) != looped.end();
}

void checkCommon(const fs::path& file, const sounds::Decoded& d) {
    // A failed assertion returns from this helper only, not from the test, so both callers look at
    // d.ok again before they measure further.
    ASSERT_TRUE(d.ok) << file << " does not decode";
    EXPECT_EQ(d.rate, 44100) << file;
    EXPECT_LT(sounds::peakDb(d), -1.0) << file << " clips";
    EXPECT_GT(sounds::rmsDb(d), -45.0) << file << " is nearly silent";
}

TEST(SoundFiles, EffectsDecodeStartAtOnceAndEndInSilence) {
    auto stems = sounds::stems(sounds::dataDir() / "sfx");
    ASSERT_FALSE(stems.empty());
    for (const std::string& stem : stems) {
        fs::path file = sounds::dataDir() / "sfx" / (stem + ".ogg");
        sounds::Decoded d = sounds::decode(file);
        checkCommon(file, d);
        if (!d.ok) {
            continue;
        }
        // Positioned in the scene by the mixer, so one channel.
        EXPECT_EQ(d.channels, 1) << file;
        std::vector<float> env = sounds::envelopeOf(d);
        auto audible = [](float s) { return s > 0.001f; };
        auto first = std::find_if(env.begin(), env.end(), audible) - env.begin();
        // 44100 / 50 is 882 frames, or 20 ms. Without an audible sample `first` is the length of
        // the whole envelope.
        EXPECT_LT(first, 44100 / 50) << file << " starts late";
        if (isLooped(stem)) {
            // The quiet is counted around the end, because silence at the tail and at the head is
            // heard as one gap when the sound repeats. A looped effect has no ending, so the tail
            // checks below are skipped.
            EXPECT_LT(sounds::longestQuiet(d, -60, true), 44100u / 5) << file << " has a gap";
            continue;
        }
        // The loudest of the last 220 frames (5 ms) must be under -40 dB, an amplitude of 0.01: a
        // sound still louder than that stops abruptly.
        float tail = *std::max_element(env.end() - 44100 / 200, env.end());
        EXPECT_LT(sounds::toDb(tail), -40.0) << file << " is cut off";
        // Searching backwards, this gives the number of frames up to and including the last
        // audible one. With 1000 frames and the last audible at index 899, `last` is 900 and 100
        // silent frames remain; fewer than 4410 (0.1 s) are allowed.
        auto last = env.rend() - std::find_if(env.rbegin(), env.rend(), audible);
        EXPECT_LT(static_cast<std::size_t>(env.size() - last), 44100u / 10)
            << file << " ends in a long silence";
        EXPECT_LT(d.frames, 44100u * 10) << file << " is too long for an effect";
    }
}

TEST(SoundFiles, LoopsDecodeAndNeverFallSilent) {
    for (const sounds::LoopEntry& loop : sounds::loopTable()) {
        fs::path file = sounds::dataDir() / "loops" / (loop.name + ".ogg");
        sounds::Decoded d = sounds::decode(file);
        checkCommon(file, d);
        if (d.ok) {
            // Music may rest longer than a looped effect: up to half a second, again counted
            // across the seam.
            EXPECT_LT(sounds::longestQuiet(d, -60, true), 44100u / 2) << file << " has a gap";
        }
    }
}

} // namespace
