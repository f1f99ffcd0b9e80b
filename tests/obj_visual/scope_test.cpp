/*
 * Feeds a scope with small sound files made in memory and checks streaming, drawing, pausing and
 * the status line. SetUp writes the files and routes the media reader to the app's own read, so
 * the decoder finds them like shipped music. Updates stream the sound and age the status; drawing
 * traces what lies around the current sample, which the first test sets by hand to avoid depending
 * on real playback.
 */
#include "core/level/level.hpp"
#include "obj/media.hpp"
#include "obj/visual/scope.hpp"
#include "obj_visual/support/visual_frame.hpp"

#include <cmath>
#include <cstdint>

namespace marbellow::test {

namespace {

// Appends the lowest bytes of value, least significant first, as WAV wants its numbers: 44100 is
// 0xAC44, so two bytes come out as 44 AC. bytes may be 4 at most, as a shift by 32 is undefined
// for this type.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A mono 16-bit WAV of a 441 Hz sine.
std::string sineWav(int frames) {
    std::string out = "RIFF";
    // The RIFF size counts what follows it: 36 bytes of header plus 2 per frame, 88236 for one
    // second.
    put(out, 36 + static_cast<std::uint32_t>(frames) * 2, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    // Format 1 is plain PCM, followed by the channel count. The byte rate 88200 and the block size
    // 2 below follow from one channel of 2 bytes and must change along with them.
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, 44100, 4);
    put(out, 88200, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, static_cast<std::uint32_t>(frames) * 2, 4);
    // At 44100 frames per second one cycle of 441 Hz takes 100 frames. The peak of 20000 stays
    // within 16 bits.
    for (int i = 0; i < frames; ++i) {
        put(out,
            static_cast<std::uint16_t>(static_cast<std::int16_t>(
                20000 * std::sin(2 * 3.14159265358979 * 441 * i / 44100))),
            2);
    }
    return out;
}

class ScopeObjects : public VisualFrame {
  protected:
    void SetUp() override {
        VisualFrame::SetUp();
        writeMesh("gfx/ser/obj/scope.ser", 100, 100);
        writeData("music/sine.wav", sineWav(44100));
        writeData("music/broken.wav", "not a sound");
        game->services.media.read = [this](std::string_view path) { return app->read(path); };
    }
    obj::Scope& make(const TablePtr& definition) {
        definition->set("type", "scope");
        definition->set("layer", 0);
        definition->set("w", 3);
        definition->set("h", 3);
        load(list({definition}));
        return static_cast<obj::Scope&>(*lvl->objects().back());
    }
};

TEST_F(ScopeObjects, StreamsAndTracesAMonoFile) {
    obj::Scope& scope = make(rec({{"file", "music/sine.wav"}}));
    ASSERT_NE(scope.source, nullptr);
    EXPECT_EQ(scope.rate, 44100);
    EXPECT_NEAR(scope.duration, 1, 1e-9);
    game->update(*lvl, 1.0 / 60);
    EXPECT_EQ(scope.size, platform::Decoder::defaultBlockFrames);
    // Within the first display period nothing is traced.
    scope.sample = 700;
    platform::ImageData picture = drawFrame(1.0 / 60);
    // The lit pixels without a trace serve as a baseline, since the scope draws more than the
    // trace.
    const int idle = litIn(picture, px(-1.5), py(1.5), px(1.5), py(-1.5), 100);
    scope.sample = 2000;
    scope.setMode("xy"); // a mono file traces across the screen in every mode
    for (int i = 0; i < 4; ++i) {
        picture = drawFrame(1.0 / 60);
    }
    savePicture(picture, "obj_scope_mono.png");
    EXPECT_GT(litIn(picture, px(-1.5), py(1.5), px(1.5), py(-1.5), 100), idle + 100);
}

TEST_F(ScopeObjects, PauseMenuResumesOnlyWhatItPaused) {
    obj::Scope& scope = make(rec({{"file", "music/sine.wav"}}));
    // An update comes first so that the stream is running when the menu pauses it.
    game->update(*lvl, 1.0 / 60);
    lvl->callObjects(obj::Call::pause);
    EXPECT_TRUE(scope.paused);
    lvl->callObjects(obj::Call::unpause);
    EXPECT_FALSE(scope.paused);

    // Paused by its own method, the scope must still be paused after the menu has come and gone.
    // Setting a file then clears the pause.
    scope.callMethod("pause", {});
    lvl->callObjects(obj::Call::pause);
    lvl->callObjects(obj::Call::unpause);
    EXPECT_TRUE(scope.paused);
    EXPECT_FALSE(scope.isPlaying());
    scope.setFile(std::string("music/sine.wav"));
    EXPECT_FALSE(scope.paused);
}

TEST_F(ScopeObjects, UndecodableFileLeavesNoStreamAndStatusTimesOut) {
    obj::Scope& scope = make(rec({}));
    scope.setFile(std::string("music/broken.wav"));
    EXPECT_EQ(scope.source, nullptr);
    EXPECT_FALSE(scope.isPlaying());
    scope.setStatus("");
    // 299 updates are 4.98 s and the status still stands; the further 2/60 s below bring the
    // updates to 5.02 s, and it is gone.
    for (int i = 0; i < 299; ++i) {
        game->update(*lvl, 1.0 / 60);
    }
    EXPECT_TRUE(scope.status.has_value());
    const platform::ImageData picture = drawFrame(1.0 / 60);
    savePicture(picture, "obj_scope_status.png");
    game->update(*lvl, 2.0 / 60);
    EXPECT_FALSE(scope.status.has_value());
    game->unload(lvl);
    lvl.reset();
    // Unloading the level must release the emblem too.
    EXPECT_EQ(assets->get(obj::Scope::emblem), nullptr);
}

} // namespace

} // namespace marbellow::test
