/*
 * Tests the music channels: starting a loop, fading it, replacing it by another and stopping it. A
 * channel names its present track, while tracks() also holds those still fading out, so the tests
 * keep their own TrackPtr to follow a track that has left its channel. Fades move on by the time
 * passed to syncTracks, which run feeds in small steps, and the levels are compared with those of
 * a straight line.
 */
#include "core/audio/music.hpp"
#include "defs/options.hpp"
#include "platform/audio/source.hpp"
#include "support/console_capture.hpp"
#include "support/media_fixture.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

using namespace marbellow;

namespace {

class MusicTest : public media_test::MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        // The extension is joined to the loop's name, so "calm" is read from loops/calm.wav as
        // written below.
        app->op.mext = "wav";
        writeData("loops/calm.wav", media_test::silentWav());
        writeData("loops/storm.wav", media_test::silentWav());
        music = std::make_unique<Music>(*app);
    }
    // Updates in steps of dt for the given time, the way the soundtrack routine does.
    void run(double seconds, double dt = 0.1) {
        // Ten additions of 0.1 give slightly less than 1, so without the margin run(1) would take
        // an eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            music->syncTracks(dt);
        }
    }
    std::unique_ptr<Music> music;
};

TEST_F(MusicTest, TheSameLoopKeepsItsTrackAndSource) {
    music->playTrack("solo", "calm", 1, 0);
    TrackPtr track = music->music("solo");
    auto source = track->source();
    // Asking for the loop already playing only starts a fade, here from 1 to 0.5 over 2 seconds:
    // 0.75 after one second, 0.5 after two, and no further change after that.
    music->playTrack("solo", "calm", 0.5, 2);
    EXPECT_EQ(music->music("solo"), track);
    EXPECT_EQ(track->source(), source);
    EXPECT_EQ(music->tracks().size(), 1u);
    run(1);
    EXPECT_NEAR(track->level(), 0.75, 1e-9);
    run(1);
    EXPECT_NEAR(track->level(), 0.5, 1e-9);
    run(3);
    EXPECT_NEAR(track->level(), 0.5, 1e-9);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicTest, AnotherLoopCrossFadesLinearly) {
    music->playTrack("solo", "calm", 1, 0);
    TrackPtr old = music->music("solo");
    auto oldSource = old->source();
    music->playTrack("solo", "storm", 1, 2);
    TrackPtr fresh = music->music("solo");
    ASSERT_NE(fresh, old);
    EXPECT_EQ(fresh->file(), "loops/storm.wav");
    EXPECT_EQ(fresh->level(), 0);
    // Both fades last 2 seconds, so every half second takes 0.25 from the old track and gives 0.25
    // to the new one.
    for (int step = 1; step <= 3; ++step) {
        run(0.5);
        EXPECT_NEAR(old->level(), 1 - 0.25 * step, 1e-9) << step;
        EXPECT_NEAR(fresh->level(), 0.25 * step, 1e-9) << step;
        EXPECT_NEAR(oldSource->volume(), 1 - 0.25 * step, 1e-6) << step;
    }
    run(0.5);
    EXPECT_TRUE(old->ended());
    EXPECT_FALSE(oldSource->isPlaying());
    EXPECT_NEAR(fresh->level(), 1, 1e-9);
    ASSERT_EQ(music->tracks().size(), 1u);
    EXPECT_EQ(music->tracks()[0], fresh);
}

TEST_F(MusicTest, StopTrackNeverRisesAndStopsAfterItsDelay) {
    music->playTrack("drums", "calm", 1, 0);
    // Leaves a fade towards 1 under way, which the stop has to replace; if it went on, the level
    // could rise again.
    music->fadeTrack("drums", 1, 5);
    TrackPtr track = music->music("drums");
    run(1);
    EXPECT_DOUBLE_EQ(track->level(), 1);

    music->stopTrack("drums", 3);
    // The channel is free at once, although the track plays on until its fade is over.
    EXPECT_EQ(music->music("drums"), nullptr);
    auto source = track->source();
    double last = track->level();
    // 29 steps reach 2.9 of the 3 seconds, just short of the end; the run of 0.2 after the loop
    // goes past it.
    for (int i = 0; i < 29; ++i) {
        music->syncTracks(0.1);
        EXPECT_LE(track->level(), last + 1e-12) << i;
        last = track->level();
    }
    EXPECT_TRUE(source->isPlaying());
    run(0.2);
    EXPECT_TRUE(track->ended());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(music->tracks().empty());
}

TEST_F(MusicTest, FadesWaitWhileNothingUpdatesThem) {
    music->playTrack("nature", "calm", 1, 0);
    TrackPtr track = music->music("nature");
    music->stopTrack("nature", 3);
    run(1.5);
    EXPECT_NEAR(track->level(), 0.5, 1e-9);
    clock.now += 10; // the menu is on top: nothing calls syncTracks
    mixer->update();
    EXPECT_TRUE(track->source()->isPlaying());
    EXPECT_NEAR(track->source()->volume(), 0.5, 1e-6);
    // The fade stands at 1.5 seconds despite the clock's jump, so this takes it to 2.9 of 3 and
    // the next run to 3.1.
    run(1.4);
    EXPECT_FALSE(track->ended());
    run(0.2);
    EXPECT_TRUE(track->ended());
}

TEST_F(MusicTest, NoNameEmptiesTheChannelAndStopTracksStopsAllAtOnce) {
    music->playTrack("solo", "calm", 1, 0);
    TrackPtr solo = music->music("solo");
    // No loop name means a stop with the given fade, here over 1 second.
    music->playTrack("solo", std::nullopt, 1, 1);
    EXPECT_EQ(music->music("solo"), nullptr);
    run(0.5);
    EXPECT_NEAR(solo->level(), 0.5, 1e-9);
    run(0.6);
    EXPECT_TRUE(solo->ended());

    music->playTrack("solo", "calm", 1, 0);
    music->playTrack("ambience", "storm", 0.3, 0);
    auto a = music->music("solo")->source(), b = music->music("ambience")->source();
    music->stopTracks();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    // The sources are already silent before any update; a step of no length is enough to leave the
    // list empty.
    music->syncTracks(0);
    EXPECT_TRUE(music->tracks().empty());
}

TEST_F(MusicTest, MusicVolumeReachesTheSourceAtTheNextFadeStep) {
    music->playTrack("solo", "calm", 0.8, 0);
    TrackPtr track = music->music("solo");
    app->op.mvolume = 0.5;
    run(1);
    EXPECT_NEAR(track->source()->volume(), 0.8, 1e-6);
    // The fade goes from 0.8 to 0.8, so the level stays put and the source's change to 0.8 * 0.5 =
    // 0.4 comes from the option alone. Without a fade the updates above left the source at its old
    // volume.
    music->fadeTrack("solo", 0.8, 2);
    music->syncTracks(0.1);
    EXPECT_NEAR(track->source()->volume(), 0.4, 1e-6);
}

TEST_F(MusicTest, ALoopThatCannotBeLoadedLeavesItsChannelSilent) {
    writeData("loops/broken.wav", "RIFF, but not a sound");
    music->playTrack("solo", "calm", 1, 0);
    TrackPtr calm = music->music("solo");
    ConsoleCapture console;
    for (const char* loop : {"nowhere", "broken"}) {
        // The first failed loop already sends calm into its 2 second fade; the second finds the
        // channel empty and must not disturb that fade.
        music->playTrack("solo", loop, 1, 2);
        EXPECT_EQ(music->music("solo"), nullptr) << loop;
        music->playTrack("drums", loop, 1, 0);
        EXPECT_EQ(music->music("drums"), nullptr) << loop;
    }
    EXPECT_TRUE(console.lines().empty());
    // Loading directly reports failure by a null track, and the failed loops leave no entry in the
    // list.
    EXPECT_EQ(music->loadTrack("loops/nowhere.wav", 1), nullptr);
    EXPECT_EQ(music->tracks(), std::vector<TrackPtr>{calm});
    run(1);
    EXPECT_NEAR(calm->level(), 0.5, 1e-9); // the old loop still fades out

    // The loop itself can be loaded; it is the channel name that is refused.
    EXPECT_THROW(music->playTrack("bass", "calm", 1, 0), GameError);
}

} // namespace
