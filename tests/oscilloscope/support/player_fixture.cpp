/*
 * Drives the music player through the level harness on a clock that the fixture owns, and records
 * the tracks it plays. frames alone moves that clock; seconds, drag and hold go through it, and
 * observe runs after each frame to update heard. The harness has to exist before the other methods
 * are used, which open sees to when makeHarness was not called.
 */
#include "support/player_fixture.hpp"

#include "lvl/kit/events.hpp"

#include <cmath>

namespace marbellow::test {

void PlayerFixture::makeHarness(LevelHarness::Config config) {
    // Replaces any clock already in the config. The lambda reads this fixture's now, so the
    // harness must not outlive the fixture.
    config.mixerClock = [this] { return now; };
    harness = std::make_unique<LevelHarness>(config);
    harness->setDrawing(false);
    std::filesystem::create_directories(folder());
}

void PlayerFixture::open(const std::vector<std::pair<std::string, Song>>& songs) {
    if (!harness) {
        makeHarness();
    }
    for (const auto& [name, song] : songs) {
        writeSong(folder() / name, song);
    }
    harness->start("oscilloscope");
    observe();
}

std::filesystem::path PlayerFixture::folder() const {
    return std::filesystem::path(harness->fs.saveDir()) / "music";
}

void PlayerFixture::frames(int count) {
    for (int i = 0; i < count; ++i) {
        now += kStep;
        harness->frame(kStep);
        observe();
    }
}

void PlayerFixture::seconds(double s) {
    // Rounded to the nearest frame: 0.8 s runs 48 frames.
    frames(static_cast<int>(std::lround(s / kStep)));
}

obj::Scope& PlayerFixture::scope() const {
    return kit::object<obj::Scope>(level(), "scope");
}

double PlayerFixture::songsPlayed() const {
    const double* played = harness->record().get("songsplayed").number();
    return played ? *played : 0;
}

std::vector<std::string> PlayerFixture::files() const {
    std::vector<std::string> names;
    if (const Table* list = data("files").tableOrNull()) {
        for (const Value& name : list->items()) {
            names.push_back(name.asString());
        }
    }
    return names;
}

void PlayerFixture::drag(std::pair<double, double> from, std::pair<double, double> to,
                         int moveFrames) {
    harness->press(from.first, from.second);
    frames(1);
    for (int i = 1; i <= moveFrames; ++i) {
        // With six moves f goes from 1/6 to 1, so the last move already lies on the release point.
        const double f = static_cast<double>(i) / moveFrames;
        harness->move(from.first + (to.first - from.first) * f,
                      from.second + (to.second - from.second) * f);
        frames(1);
    }
    harness->release(to.first, to.second);
    frames(1);
}

void PlayerFixture::hold(double x, double y, double heldSeconds) {
    harness->press(x, y);
    seconds(heldSeconds);
    harness->release(x, y);
    frames(1);
}

void PlayerFixture::observe() {
    auto* screen = dynamic_cast<obj::Scope*>(level().object(Value("scope")));
    if (!screen) {
        return; // another level than the music player
    }
    obj::Scope& s = *screen;
    // A different source object means a new track, even when the file is the same. Holding the old
    // one in m_source keeps its address from being reused by the next.
    if (s.source && s.source != m_source) {
        m_source = s.source;
        heard.push_back({s.fn});
    }
    // Past the check above, the source can differ from m_source only by being null; the last entry
    // then stays as it was.
    if (heard.empty() || s.source != m_source) {
        return;
    }
    const bool playing = s.isPlaying();
    Heard& last = heard.back();
    if (playing && last.start < 0) {
        last.start = now;
    }
    // A source that has not been heard yet is not an ended one, so an end needs a start. Each time
    // is set once.
    if (!playing && last.start >= 0 && last.end < 0) {
        last.end = now;
    }
}

Song tone(double seconds, SongFormat format) {
    Song song;
    song.format = format;
    song.seconds = seconds;
    song.left = sine(441);
    return song;
}

} // namespace marbellow::test
