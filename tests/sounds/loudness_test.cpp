// Every sound of the data tree sits at the loudness of its kind, so that no effect or loop stands
// out of the mix: the effects at one target, each loop at its channel's (data/sounds/loudness.txt).

#include "loudness.hpp"
#include "support/audio.hpp"
#include "support/loops.hpp"
#include "utils/pure/literal.hpp"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using marbellow::synth::measureLoudness;

std::map<std::string, double> targets() {
    fs::path path = sounds::sourceDir() / "data" / "sounds" / "loudness.txt";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = marbellow::literal::parse(text.str(), path.string());
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    std::map<std::string, double> out;
    if (parsed.ok()) {
        for (const auto& [key, value] : parsed.value.asTable().fields()) {
            out[std::get<std::string>(key)] = value.asNumber();
        }
    }
    return out;
}

double loudnessOf(const sounds::Decoded& d) {
    return measureLoudness(d.samples, d.channels, d.rate).integrated;
}

sounds::Decoded sine(double hz, double dbfs, double seconds, int channels) {
    sounds::Decoded d;
    d.ok = true, d.rate = 48000, d.channels = channels;
    d.frames = static_cast<std::size_t>(seconds * d.rate);
    double amplitude = std::pow(10.0, dbfs / 20);
    for (std::size_t i = 0; i < d.frames; ++i) {
        float s = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / d.rate));
        d.samples.insert(d.samples.end(), channels, s);
    }
    return d;
}

TEST(LoudnessMeter, MeasuresTheReferenceToneAndCountsAMonoEffectOnBothSpeakers) {
    // The standard's calibration: a 997 Hz tone at -23 dBFS on both channels is -23 LUFS. A mono
    // effect plays from both loudspeakers, so the same tone in one channel measures the same.
    EXPECT_NEAR(loudnessOf(sine(997, -23, 5, 2)), -23, 0.1);
    EXPECT_NEAR(loudnessOf(sine(997, -23, 5, 1)), -23, 0.1);
}

TEST(LoudnessMeter, MeasuresAClickOverOneGatingBlock) {
    // A 0.1 s click is as loud as itself followed by silence up to 0.4 s, and 6 dB quieter than a
    // tone of that level that fills the block: a short sound is not lost to the gate.
    sounds::Decoded click = sine(1000, -20, 0.1, 1);
    sounds::Decoded padded = click;
    padded.samples.resize(static_cast<std::size_t>(0.4 * padded.rate), 0.0f);
    double full = loudnessOf(sine(1000, -20, 0.4, 1));
    ASSERT_TRUE(std::isfinite(loudnessOf(click)));
    EXPECT_NEAR(loudnessOf(click), loudnessOf(padded), 0.05);
    EXPECT_NEAR(loudnessOf(click), full - 6.02, 0.2);
}

TEST(Loudness, EveryEffectAndLoopSitsWithin2LUOfItsKindsTarget) {
    std::map<std::string, double> target = targets();
    ASSERT_TRUE(target.contains("effects"));
    std::vector<std::pair<fs::path, double>> files;
    std::vector<std::string> effects = sounds::stems(sounds::dataDir() / "sfx");
    ASSERT_FALSE(effects.empty());
    for (const std::string& stem : effects) {
        files.emplace_back(sounds::dataDir() / "sfx" / (stem + ".ogg"), target["effects"]);
    }
    for (const sounds::LoopEntry& loop : sounds::loopTable()) {
        ASSERT_TRUE(target.contains(loop.channel)) << loop.channel << " has no target";
        files.emplace_back(sounds::dataDir() / "loops" / (loop.name + ".ogg"),
                           target[loop.channel]);
    }
    for (const auto& [file, wanted] : files) {
        sounds::Decoded d = sounds::decode(file);
        ASSERT_TRUE(d.ok) << file;
        EXPECT_NEAR(loudnessOf(d), wanted, 2.0) << file;
        EXPECT_LT(sounds::peakDb(d), -1.0) << file;
    }
}

} // namespace
