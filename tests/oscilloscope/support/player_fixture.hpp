#pragma once

// The music player through the level harness, its streams timed by a clock that the frames
// advance, so that a track's end and the silence after it fall on known frames. Songs are written
// into the save folder's "music/" before the scene starts.

#include "obj/visual/scope.hpp"
#include "support/level_harness.hpp"
#include "support/music_files.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace marbellow::test {

class PlayerFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 1.0 / 60;

    // A track as the scope played it: the file and the clock's seconds at which it was first
    // heard playing and at which it fell silent (-1 while not yet).
    struct Heard {
        std::string file;
        double start = -1;
        double end = -1;
    };

    // Makes the harness, not drawing, with an empty "music/" in its save folder; `open` then
    // writes the songs and starts the scene.
    void makeHarness(LevelHarness::Config config = {});
    void open(const std::vector<std::pair<std::string, Song>>& songs = {});
    std::filesystem::path folder() const;

    // Frames of kStep, each advancing the streams' clock first, noting what the scope plays.
    void frames(int count);
    void seconds(double s);

    Level& level() const { return harness->level(); }
    obj::Scope& scope() const;
    const Value& data(const char* key) const { return level().data->get(key); }
    double songsPlayed() const;
    // The `files` of the level data, in order.
    std::vector<std::string> files() const;

    // A pointer gesture on the screen: pressed at `from`, moved in frames to `to`, held, released.
    void drag(std::pair<double, double> from, std::pair<double, double> to, int moveFrames = 6);
    void hold(double x, double y, double heldSeconds);

    double now = 0;
    std::vector<Heard> heard;
    std::unique_ptr<LevelHarness> harness;

  private:
    void observe();
    std::shared_ptr<platform::QueueSource> m_source;
};

// A mono tone of that length.
Song tone(double seconds, SongFormat format = SongFormat::wav);

} // namespace marbellow::test
