#include "support/player_fixture.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace marbellow::test {

namespace {

struct Shot {
    const char* ratio;
    int width, height;
};

constexpr Shot kShots[] = {{"16x9", 960, 540}, {"4x3", 800, 600}};
// The screen's half side in metres: a trace's full swing.
constexpr double kHalf = 2.75 / 2;
// Where the trace passes, a cell's brightest pixel is this many times as bright as the darkest
// pixel round it, and this much brighter: more than the scan lines and the screen's shading make.
constexpr double kLitRatio = 1.75;
constexpr int kLitMargin = 60;

// A grid over the middle 2 m of the screen, clear of its shaded rim.
using Mask = std::array<std::array<bool, 40>, 40>;
constexpr int kCells = 40;
constexpr double kCell = 0.05;

// The cell's middle on the screen, metres from its centre, y up.
std::pair<double, double> middle(int row, int col) {
    return {(col - (kCells - 1) / 2.0) * kCell, ((kCells - 1) / 2.0 - row) * kCell};
}

// The mask a quarter turn counter-clockwise about the screen's centre.
Mask turned(const Mask& mask) {
    Mask out{};
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            out[kCells - 1 - col][row] = mask[row][col];
        }
    }
    return out;
}

// The share of b's lit cells that have a lit cell of a at most one cell away.
double near(const Mask& a, const Mask& b) {
    int lit = 0, matched = 0;
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            if (!b[row][col]) {
                continue;
            }
            ++lit;
            bool found = false;
            for (int r = std::max(row - 1, 0); r <= std::min(row + 1, kCells - 1); ++r) {
                for (int c = std::max(col - 1, 0); c <= std::min(col + 1, kCells - 1); ++c) {
                    found = found || a[r][c];
                }
            }
            matched += found;
        }
    }
    return lit ? static_cast<double>(matched) / lit : 0;
}

// The separate runs of lit cells down each column whose middle lies between x0 and x1.
std::vector<int> runsPerColumn(const Mask& mask, double x0, double x1) {
    std::vector<int> runs;
    for (int col = 0; col < kCells; ++col) {
        if (middle(0, col).first < x0 || middle(0, col).first > x1) {
            continue;
        }
        int count = 0;
        for (int row = 0; row < kCells; ++row) {
            count += mask[row][col] && (row == 0 || !mask[row - 1][col]);
        }
        runs.push_back(count);
    }
    return runs;
}

// The mask as text, a line per row, for failure messages.
std::string drawn(const Mask& mask) {
    std::string text = "\n";
    for (const auto& row : mask) {
        for (const bool lit : row) {
            text += lit ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

// The share of the counts from low to high.
double shareOf(const std::vector<int>& counts, int low, int high) {
    const auto within =
        std::count_if(counts.begin(), counts.end(), [&](int n) { return n >= low && n <= high; });
    return counts.empty() ? 0 : static_cast<double>(within) / static_cast<double>(counts.size());
}

// The lit cells' lowest and highest middles, y up.
std::pair<double, double> heightRange(const Mask& mask) {
    double low = 10, high = -10;
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            if (mask[row][col]) {
                low = std::min(low, middle(row, col).second);
                high = std::max(high, middle(row, col).second);
            }
        }
    }
    return {low, high};
}

class ScenePicture : public PlayerFixture, public ::testing::WithParamInterface<Shot> {
  protected:
    void start(Song song) {
        LevelHarness::Config config;
        config.width = GetParam().width;
        config.height = GetParam().height;
        makeHarness(config);
        open({{"song.flac", song}});
        // The curtain lifts in drawn frames.
        harness->setDrawing(true);
        seconds(1.2);
        harness->setDrawing(false);
    }
    // Steps until the status panel has gone, then draws a few frames for the phosphor to settle.
    platform::ImageData settle(const std::string& name) {
        while (scope().status) {
            frames(1);
        }
        harness->setDrawing(true);
        frames(8);
        const platform::ImageData picture = harness->shoot(kStep);
        now += kStep;
        harness->savePng(picture,
                         std::string("oscilloscope-") + name + "-" + GetParam().ratio + ".png");
        m_picture = picture;
        return picture;
    }
    int brightness(double x, double y) const {
        const auto [px, py] = harness->toWindow(x, y);
        const unsigned p = m_picture.pixel(static_cast<int>(px), static_cast<int>(py));
        return static_cast<int>((p & 0xff) + (p >> 8 & 0xff) + (p >> 16 & 0xff));
    }
    // The dimmest and the brightest pixel of the scene rectangle.
    std::pair<int, int> rangeIn(double x0, double y0, double x1, double y1) const {
        int least = 1000, best = 0;
        for (double x = x0; x <= x1 + 1e-9; x += 0.005) {
            for (double y = y0; y <= y1 + 1e-9; y += 0.005) {
                least = std::min(least, brightness(x, y));
                best = std::max(best, brightness(x, y));
            }
        }
        return {least, best};
    }
    int brightestIn(double x0, double y0, double x1, double y1) const {
        return rangeIn(x0, y0, x1, y1).second;
    }
    // Which cells of a grid over the screen the trace lights, row 0 at the top. A lit cell with
    // no lit neighbour is a speck of the screen's noise, not a trace.
    Mask traceMask() const {
        Mask lit{};
        for (int row = 0; row < kCells; ++row) {
            for (int col = 0; col < kCells; ++col) {
                const auto [x, y] = middle(row, col);
                const int brightest = brightestIn(x - kCell / 2, y - kCell / 2,
                                                  x + kCell / 2 - 0.004, y + kCell / 2 - 0.004);
                const int around = rangeIn(x - kCell, y - kCell, x + kCell, y + kCell).first;
                lit[row][col] = brightest > kLitRatio * around && brightest > around + kLitMargin;
            }
        }
        Mask mask{};
        for (int row = 0; row < kCells; ++row) {
            for (int col = 0; col < kCells; ++col) {
                int neighbours = 0;
                for (int r = std::max(row - 1, 0); r <= std::min(row + 1, kCells - 1); ++r) {
                    for (int c = std::max(col - 1, 0); c <= std::min(col + 1, kCells - 1); ++c) {
                        neighbours += lit[r][c] && (r != row || c != col);
                    }
                }
                mask[row][col] = lit[row][col] && neighbours > 0;
            }
        }
        return mask;
    }
    // A flick of a knob, counter-clockwise for a positive sense.
    void flick(std::pair<double, double> pivot, int sense) {
        const auto at = [&](double a) {
            return std::pair{pivot.first + 0.2 * std::cos(a), pivot.second + 0.2 * std::sin(a)};
        };
        double a = std::numbers::pi / 2;
        harness->press(at(a).first, at(a).second);
        frames(1);
        for (int i = 0; i < 4; ++i) {
            a += sense * std::numbers::pi / 8;
            harness->move(at(a).first, at(a).second);
            frames(1);
        }
        harness->release(at(a).first, at(a).second);
        frames(1);
    }

    // Sky beside the screen, the silhouettes of the stand and the knobs.
    void expectSceneAround() const {
        for (const auto& [x, y] : {std::pair{-2.3, 0.9}, {2.3, 0.9}, {-2.3, 0.2}}) {
            EXPECT_GT(brightness(x, y), 150) << "sky at " << x << ", " << y;
        }
        for (const auto& [x, y] : {std::pair{0.0, 1.42},
                                   {-1.42, 0.0},
                                   {1.42, -1.0},
                                   {0.95, -1.52},
                                   {0.0, -1.63},
                                   {2.05 + 0.05, -0.85},
                                   {-2.05 - 0.04, -0.85},
                                   {2.05, -1.2},
                                   {-2.05, -1.2}}) {
            EXPECT_LT(brightness(x, y), 12) << "silhouette at " << x << ", " << y;
        }
    }
    platform::ImageData m_picture;
};

// A stereo song of one 60 Hz cycle per drawn period: every frame shows the same trace.
Song stereo() {
    Song song;
    song.format = SongFormat::flac;
    song.seconds = 30;
    song.left = sine(60);
    song.right = cosine(60);
    return song;
}

TEST_P(ScenePicture, XyDrawsTheSineAgainstTheCosineAsACircle) {
    start(stereo());
    settle("xy");
    expectSceneAround();
    // A ring round the dark middle, lit in every eighth of the turn.
    const Mask mask = traceMask();
    std::array<int, 8> sectors{};
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            if (!mask[row][col]) {
                continue;
            }
            const auto [x, y] = middle(row, col);
            const double r = std::hypot(x, y);
            EXPECT_GT(r, 0.7) << "lit at " << x << ", " << y;
            EXPECT_LT(r, 1.35) << "lit at " << x << ", " << y;
            const double turn = std::atan2(y, x) / (2 * std::numbers::pi) + 0.5;
            ++sectors[std::min(static_cast<std::size_t>(turn * 8), std::size_t{7})];
        }
    }
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        EXPECT_GT(sectors[i], 3) << "eighth " << i;
    }
}

TEST_P(ScenePicture, DualDrawsTwoTracesAndTheRightKnobTurnsThem) {
    start(stereo());
    flick({-2.05, -0.85}, -1);
    ASSERT_EQ(scope().getMode(), "dual");
    settle("dual");
    expectSceneAround();
    // The left channel above the middle, the right channel below it: right of the middle, where
    // neither swings beyond the grid, two runs down nearly every column.
    const Mask dual = traceMask();
    EXPECT_GT(shareOf(runsPerColumn(dual, 0.05, 0.8), 2, 2), 0.7) << drawn(dual);
    flick({2.05, -0.85}, 1);
    ASSERT_EQ(scope().turn, 90);
    // The menu of turns on the panel, to look at.
    harness->setDrawing(true);
    frames(8);
    harness->savePng(harness->shoot(),
                     std::string("oscilloscope-turns-") + GetParam().ratio + ".png");
    harness->setDrawing(false);
    settle("dual-turned");
    expectSceneAround();
    const Mask turnedDual = traceMask();
    EXPECT_GT(near(turned(dual), turnedDual), 0.9) << drawn(turnedDual);
    EXPECT_LT(near(dual, turnedDual), 0.7) << "not the traces as they were";
}

TEST_P(ScenePicture, AMonoSongDrawsOneTrace) {
    Song song = tone(30, SongFormat::ogg);
    song.left = sine(120);
    start(song);
    settle("mono");
    expectSceneAround();
    // One wave across the whole screen, swinging through both halves.
    const Mask mask = traceMask();
    EXPECT_GT(shareOf(runsPerColumn(mask, -0.8, 0.8), 0, 1), 0.9) << drawn(mask);
    const auto [low, high] = heightRange(mask);
    EXPECT_LT(low, -0.9);
    EXPECT_GT(high, 0.9);
}

TEST_P(ScenePicture, TheTrackListShowsAsASongStarts) {
    start(stereo());
    harness->setDrawing(true);
    m_picture = harness->shoot();
    harness->savePng(m_picture, std::string("oscilloscope-list-") + GetParam().ratio + ".png");
    ASSERT_TRUE(scope().status.has_value());
    // The file name on the panel's first line and the marked entry below it.
    const int inside = brightestIn(-0.3, -0.3, 0.3, 0.3);
    EXPECT_GT(brightestIn(-1.1, 1.1, -0.3, 1.25), inside + 150);
    EXPECT_GT(brightestIn(-1.3, 0.75, -0.5, 0.9), inside + 150);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScenePicture, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string("r") + info.param.ratio; });

} // namespace

} // namespace marbellow::test
