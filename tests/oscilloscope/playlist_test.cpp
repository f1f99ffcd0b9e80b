#include "support/player_fixture.hpp"

#include <fstream>

namespace marbellow::test {

namespace {

class Playlist : public PlayerFixture {};

// Every format a player keeps plays, in the order of the names whatever their case, each
// counted as it starts, with one second of silence after each.
TEST_F(Playlist, PlaysEveryFormatInNameOrderWithASecondOfSilenceBetween) {
    open({{"d.mp3", tone(0.4, SongFormat::mp3)},
          {"b.ogg", tone(0.4, SongFormat::ogg)},
          {"A.wav", tone(0.4)},
          {"c.flac", tone(0.4, SongFormat::flac)}});
    EXPECT_EQ(files(), (std::vector<std::string>{"A.wav", "b.ogg", "c.flac", "d.mp3"}));
    EXPECT_EQ(songsPlayed(), 1);
    seconds(7);
    ASSERT_EQ(heard.size(), 4u);
    const char* order[] = {"/music/A.wav", "/music/b.ogg", "/music/c.flac", "/music/d.mp3"};
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].file, order[i]);
        EXPECT_GT(heard[i].end - heard[i].start, 0.35) << heard[i].file;
        EXPECT_LT(heard[i].end - heard[i].start, 0.55) << heard[i].file;
        if (i > 0) {
            EXPECT_NEAR(heard[i].start - heard[i - 1].end, 1, 2.5 * kStep) << heard[i].file;
        }
    }
    EXPECT_EQ(songsPlayed(), 4);
    EXPECT_EQ(data("track").asNumber(), 4);
    EXPECT_FALSE(scope().isPlaying());
}

// A swipe in the middle of a silence plays the next song at once; the silence after that song
// is a whole second again.
TEST_F(Playlist, ASilenceCutShortByASwipeLeavesTheNextOneWhole) {
    open({{"1.wav", tone(0.3)}, {"2.wav", tone(0.3)}, {"3.wav", tone(0.3)}});
    seconds(0.8);
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_GE(heard[0].end, 0);
    level().event("swipe", "right");
    seconds(2.5);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_LT(heard[1].start - heard[0].end, 0.6);
    EXPECT_NEAR(heard[2].start - heard[1].end, 1, 2.5 * kStep);
}

// A text file and a folder among the songs are passed over with one console line each; the
// next song plays at once, and the broken entries are not read again as the folder is listed
// every second after the last song.
TEST_F(Playlist, SkipsWhatCannotBeDecodedWithOneConsoleLineEach) {
    makeHarness();
    std::filesystem::create_directories(folder() / "2 folder");
    std::ofstream(folder() / "1 notes.txt") << "not a song";
    open({{"3 song.wav", tone(0.3)}, {"4 last.txt.wav", tone(0.3)}});
    EXPECT_EQ(files(), (std::vector<std::string>{"1 notes.txt", "2 folder", "3 song.wav",
                                                 "4 last.txt.wav"}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].file, "/music/3 song.wav");
    EXPECT_EQ(data("track").asNumber(), 3);
    EXPECT_EQ(songsPlayed(), 1) << "only a song that starts counts";
    seconds(4);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[1].start - heard[0].end, 1, 2.5 * kStep);

    // Back to the first entry skips the same two again, silently, and plays the song after them.
    level().event("play", 1);
    frames(2);
    EXPECT_EQ(heard.back().file, "/music/3 song.wav");
    std::vector<std::string> lines;
    for (const std::string& line : harness->console()) {
        if (line.find("skipping") != std::string::npos) {
            lines.push_back(line);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "skipping a music file that cannot be played: /music/1 notes.txt",
                         "skipping a music file that cannot be played: /music/2 folder"}));
}

// A swipe back over broken entries with nothing playable before them leaves the song playing.
TEST_F(Playlist, ASwipeBackOverOnlyBrokenEntriesKeepsTheSongPlaying) {
    makeHarness();
    std::ofstream(folder() / "1 broken.ogg") << "OggS but no more";
    open({{"2 song.wav", tone(5)}});
    ASSERT_EQ(heard.size(), 1u);
    frames(30);
    level().event("swipe", "left");
    frames(30);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(scope().isPlaying());
    EXPECT_EQ(data("track").asNumber(), 2);
    EXPECT_EQ(songsPlayed(), 1);
}

// With nothing to play the screen stays dark and the folder is listed again every second: a song
// copied in later starts within that second, and so does one added after the last has ended.
TEST_F(Playlist, AnEmptyFolderWaitsAndPlaysWhatIsAddedLater) {
    open();
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(scope().source, nullptr);
    EXPECT_FALSE(scope().status.has_value());
    EXPECT_TRUE(data("track").isNil());
    seconds(2.5);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(songsPlayed(), 0);

    writeSong(folder() / "new.wav", tone(0.3));
    seconds(1.05);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(data("track").asNumber(), 1);
    seconds(3);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_GE(heard[0].end, 0);

    writeSong(folder() / "newer.wav", tone(0.3));
    seconds(1.05);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].file, "/music/newer.wav");
    EXPECT_EQ(data("track").asNumber(), 2);
    EXPECT_EQ(songsPlayed(), 2);
}

// The list shown as a track starts: ten entries at most, the playing one on the fifth line while
// it can be, the last ten near the end.
TEST_F(Playlist, TheTrackListKeepsThePlayingEntryOnItsFifthLine) {
    struct Case {
        int entries, playing, first, last;
    };
    for (const Case c : {Case{30, 10, 6, 15}, Case{12, 11, 3, 12}, Case{12, 2, 1, 10},
                         Case{3, 3, 1, 3}, Case{30, 1, 1, 10}}) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.playing << " playing");
        harness.reset();
        heard.clear();
        makeHarness();
        for (int i = 1; i <= c.entries; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%02d.wav", i);
            writeSong(folder() / name, tone(0.05));
        }
        open();
        level().event("play", c.playing);
        std::string expected;
        for (int i = c.first; i <= c.last; ++i) {
            char line[24];
            std::snprintf(line, sizeof line, "%s%02d.wav", i == c.playing ? " > " : "   ", i);
            expected += (i > c.first ? "\n" : "") + std::string(line);
        }
        ASSERT_TRUE(scope().status.has_value());
        EXPECT_EQ(*scope().status, expected);
        EXPECT_EQ(scope().delay, 5);
    }
}

} // namespace

} // namespace marbellow::test
