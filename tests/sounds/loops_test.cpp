// Loops are whole bars at their tempo and join without a click.

#include "support/audio.hpp"
#include "support/loops.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A sine of amplitude 0.5 with the given number of cycles over its whole length. Only the fraction
// of a cycle left at the end decides how it joins its start, so the seam measure can be tried
// without a file.
sounds::Decoded tone(double cycles, std::size_t frames) {
    sounds::Decoded d;
    d.ok = true, d.rate = 44100, d.channels = 1, d.frames = frames;
    for (std::size_t i = 0; i < frames; ++i) {
        d.samples.push_back(static_cast<float>(0.5 * std::sin(2 * M_PI * cycles * i / frames)));
    }
    return d;
}

void expectSeamless(const fs::path& file, const sounds::Decoded& d) {
    sounds::Seam seam = sounds::measureSeam(d);
    EXPECT_LT(seam.jumpRatio, 1.5) << file << " jumps at its seam";
    EXPECT_LT(seam.roughRatio, 2.0) << file << " crackles at its seam";
}

TEST(Seams, MeasureTellsAClickFromAJoin) {
    // 220 whole cycles join smoothly; 220.25 cycles end at a crest and start at 0, a click.
    sounds::Seam whole = sounds::measureSeam(tone(220, 44100));
    // The last sample is near 0.5 and the first is 0, while neighbouring samples differ by at most
    // about 0.0157. That makes a jump ratio near 32 and a roughness ratio near 5, well past both
    // limits.
    sounds::Seam broken = sounds::measureSeam(tone(220.25, 44100));
    EXPECT_LT(whole.jumpRatio, 1.1);
    EXPECT_LT(whole.roughRatio, 1.3);
    EXPECT_GT(broken.jumpRatio, 10);
    EXPECT_GT(broken.roughRatio, 2);
}

TEST(Loops, AreWholeBarsAtTheirTempo) {
    auto table = sounds::loopTable();
    ASSERT_FALSE(table.empty());
    for (const sounds::LoopEntry& loop : table) {
        fs::path file = sounds::dataDir() / "loops" / (loop.name + ".ogg");
        sounds::Decoded d = sounds::decode(file);
        ASSERT_TRUE(d.ok) << file;
        // One beat lasts rate * 60 / tempo frames. At 44100 Hz and 120 bpm that is 22050, so
        // 352800 frames are 16 beats, or 4 bars with a meter of 4.
        double beats = d.frames / (d.rate * 60.0 / loop.tempo);
        double wholeBeats = std::round(beats);
        // A beat at 134 bpm is not a whole number of frames: one frame of rounding is allowed.
        EXPECT_NEAR(d.frames, wholeBeats * d.rate * 60.0 / loop.tempo, 1.0) << file;
        EXPECT_EQ(std::fmod(wholeBeats, loop.meter), 0) << file << " is not whole bars";
        // Zero beats would pass the remainder check above, so at least one full bar is demanded.
        EXPECT_GE(wholeBeats, loop.meter) << file;
    }
}

TEST(Loops, JoinWithoutAClick) {
    for (const sounds::LoopEntry& loop : sounds::loopTable()) {
        fs::path file = sounds::dataDir() / "loops" / (loop.name + ".ogg");
        sounds::Decoded d = sounds::decode(file);
        ASSERT_TRUE(d.ok) << file;
        expectSeamless(file, d);
    }
}

TEST(Loops, LoopedEffectsJoinWithoutAClick) {
    // These effects repeat in the game as the music loops do, so they are held to the same seam
    // limits. A group without files passes here; its presence is checked by the sound group tests.
    for (const std::string& group : sounds::loopedGroups()) {
        for (const std::string& stem : sounds::stems(sounds::dataDir() / "sfx")) {
            if (sounds::groupOf(stem) != group) {
                continue;
            }
            fs::path file = sounds::dataDir() / "sfx" / (stem + ".ogg");
            sounds::Decoded d = sounds::decode(file);
            ASSERT_TRUE(d.ok) << file;
            expectSeamless(file, d);
        }
    }
}

TEST(Loops, TableListsEveryLoopFile) {
    auto table = sounds::loopTable();
    // This direction finds files that no entry lists. An entry without a file fails in the tests
    // above, where decoding is asserted.
    for (const std::string& stem : sounds::stems(sounds::dataDir() / "loops")) {
        bool listed = std::any_of(table.begin(), table.end(),
                                  [&](const sounds::LoopEntry& e) { return e.name == stem; });
        EXPECT_TRUE(listed) << stem << " is missing from data/loops.txt";
    }
    for (const sounds::LoopEntry& loop : table) {
        EXPECT_TRUE(loop.channel == "solo" || loop.channel == "drums" || loop.channel == "nature" ||
                    loop.channel == "ambience")
            << loop.name;
    }
}

} // namespace
