// The level's soundtrack routine: what it plays on the four channels at the first step, and the
// fades it re-issues every step, compared whole against the mixing table.

#include "core/audio/music.hpp"
#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "lvl/builder.hpp"
#include "support/fixtures.hpp"
#include "support/media_fixture.hpp"
#include "support/recording_music.hpp"
#include "utils/host/b2d/world.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

using namespace marbellow;
using marbellow::test::RecordingMusic;

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kBall = 55; // a dynamic body of the fixture world, which has no gravity

// The services keep a bare pointer to the music, so the caller's music has to outlive the game
// built on them; the tests declare it first for that reason.
GameServices servicesOver(MusicTracks& music) {
    GameServices services;
    services.load = test::worldFixtures("runtime");
    services.music = &music;
    return services;
}

// The level has one object on body 28 and the given table of loops, but no ball; a test that needs
// one sets the ball field before loading.
LevelDefPtr sceneDef(TablePtr music) {
    auto def = std::make_shared<LevelDef>();
    def->data = lvl::rec({{"title", "7"}, {"map", "small.ser"}});
    def->obj = lvl::rec({{"type", "base"}}, {28}); // one bare object on a fixture body
    def->music = std::move(music);
    return def;
}

// Calls are compared in order. Only solo and ambience name a loop here, yet drums and nature are
// still played, with std::nullopt in place of a name.
TEST(Soundtrack, FirstStepPlaysTheLevelsLoopsThenMixes) {
    RecordingMusic music;
    Game game(servicesOver(music));
    LevelPtr lvl = game.load(sceneDef(lvl::rec({{"solo", "flute"}, {"ambience", "wind"}})));
    game.update(*lvl, kStep);
    const std::vector<RecordingMusic::Call> expected = {
        RecordingMusic::play("solo", "flute", 1, 3),
        RecordingMusic::play("drums", std::nullopt, 1, 3),
        RecordingMusic::play("nature", std::nullopt, 0, 3),
        RecordingMusic::play("ambience", "wind", 0, 3),
        RecordingMusic::fade("ambience", 0, 8),
        RecordingMusic::fade("nature", 0, 5),
        RecordingMusic::fade("solo", 1, 5),
        RecordingMusic::fade("drums", 0, 3),
        RecordingMusic::sync(kStep),
    };
    EXPECT_EQ(music.take(), expected);
    game.update(*lvl, kStep);
    // The second step repeats the four fades and the sync. Skipping four entries drops the play
    // calls, which belong to the first step alone.
    EXPECT_EQ(music.take(),
              std::vector<RecordingMusic::Call>(expected.begin() + 4, expected.end()));
}

TEST(Soundtrack, EveryStepFadesEachChannelTowardItsTarget) {
    struct Case {
        const char* what;
        std::optional<double> ballSpeed; // none: the level has no ball
        double time;
        std::optional<double> lastRelease;
        bool nopause;
        double ambience, nature, solo, drums; // targets; delays 8, 5, 5 and 3 s
    };
    // Ambience and nature rise and the solo falls once 5 s pass without a release, counted from
    // time 0 if there was none: 5.5 - 1 = 4.5 s keeps the solo, 10 - 4 = 6 s ends it. Past a
    // minute the same happens even 0.5 s after a release, and the drums stop too. With nopause the
    // solo stays up at 61 s, while the drums still need a ball faster than 0.05 m/s.
    const Case cases[] = {
        {"no ball", std::nullopt, 1, std::nullopt, false, 0, 0, 1, 0},
        {"rolling ball", 3, 1, std::nullopt, false, 0, 0, 1, 1},
        {"ball at 0.05 m/s", 0.05, 1, std::nullopt, false, 0, 0, 1, 0},
        {"5 s without a release", 3, 5.5, std::nullopt, false, 1, 1, 0, 1},
        {"a release 4.5 s ago", 3, 5.5, 1, false, 0, 0, 1, 1},
        {"a release 6 s ago", 3, 10, 4, false, 1, 1, 0, 1},
        {"after a minute", 3, 61, 60.5, false, 1, 1, 0, 0},
        {"nopause after a minute", 3, 61, std::nullopt, true, 0, 0, 1, 1},
        {"nopause at rest", 0, 61, std::nullopt, true, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        RecordingMusic music;
        Game game(servicesOver(music));
        LevelDefPtr def = sceneDef(lvl::rec({{"solo", "flute"}}));
        if (c.ballSpeed) {
            // The ball goes into the definition before the load; its speed and the times are set
            // on the loaded level afterwards.
            def->data->set("ball", kBall);
        }
        LevelPtr lvl = game.load(def);
        game.update(*lvl, kStep);
        // The first step issues the play calls. Taking them here leaves only the second step's
        // fades and sync to compare.
        music.take();

        if (c.ballSpeed) {
            lvl->world->getBody(kBall)->raw()->SetLinearVelocity(b2Vec2(0, -*c.ballSpeed));
        }
        lvl->data->set("time", c.time);
        if (c.lastRelease) {
            lvl->data->set("lastrelease", *c.lastRelease);
        }
        if (c.nopause) {
            lvl->data->set("nopause", true);
        }
        game.update(*lvl, kStep);
        const std::vector<RecordingMusic::Call> expected = {
            RecordingMusic::fade("ambience", c.ambience, 8),
            RecordingMusic::fade("nature", c.nature, 5),
            RecordingMusic::fade("solo", c.solo, 5),
            RecordingMusic::fade("drums", c.drums, 3),
            RecordingMusic::sync(kStep),
        };
        EXPECT_EQ(music.take(), expected) << c.what;
    }
}

// A scene's own routine that asks for a loop the data lacks, then carries on.
Routine playsAMissingLoop(Level& lvl, double) {
    lvl.game().services.music->playTrack("drums", "nowhere", 1, 0);
    // Reached only if the failed playTrack neither throws nor ends the routine; the test reads
    // this flag afterwards.
    lvl.data->set("played", true);
    co_yield 0;
}

class SoundtrackOverMusic : public media_test::MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        // The extension option has to match the files written below, because levels name their
        // loops without one.
        app->op.mext = "wav";
        writeData("loops/storm.wav", media_test::silentWav());
        writeData("loops/broken.wav", "RIFF, but not a sound");
        music = std::make_unique<Music>(*app);
    }
    std::unique_ptr<Music> music;
};

TEST_F(SoundtrackOverMusic, LoopsThatCannotBeLoadedLeaveTheOtherChannelsPlaying) {
    Game game(servicesOver(*music));
    LevelDefPtr def =
        sceneDef(lvl::rec({{"solo", "nowhere"}, {"nature", "broken"}, {"ambience", "storm"}}));
    // This routine runs beside the level's soundtrack routine, which must still be registered
    // under its own name after both have met loops that fail.
    def->co["scene"] = playsAMissingLoop;
    LevelPtr lvl = game.load(def);
    game.update(*lvl, kStep);

    EXPECT_EQ(music->music("solo"), nullptr);
    EXPECT_EQ(music->music("nature"), nullptr);
    EXPECT_EQ(music->music("drums"), nullptr);
    const TrackPtr ambience = music->music("ambience");
    ASSERT_NE(ambience, nullptr);
    // Only the loop that loaded counts as a track; the three failed channels give null.
    EXPECT_EQ(music->tracks(), std::vector<TrackPtr>{ambience});
    EXPECT_TRUE(isTrue(lvl->data->get("played")));
    EXPECT_EQ(lvl->co.count("soundtrack"), 1u);

    // Without a release for 5 s the ambience rises: the routine still mixes and advances it.
    lvl->data->set("time", 10);
    for (int i = 0; i < 60; ++i) {
        game.update(*lvl, kStep);
    }
    // 60 steps of 1/60 s advance the fade by 1 s of its 8, about 0.125 if it rises evenly, so the
    // bar of 0.1 leaves a small margin.
    EXPECT_GT(ambience->level(), 0.1);
    EXPECT_TRUE(ambience->source()->isPlaying());
}

} // namespace
