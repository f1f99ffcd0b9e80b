// Clips played by the platform's video: frames shown at their times on the frame clock, pausing,
// the end, and files that are no clip or are cut short. The clips are made by the data kit's
// encoder; the backglass clips of the data tree are played through to their ends.
#include "clip_writer.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/graphics/canvas.hpp"
#include "platform/graphics/video.hpp"
#include "platform_graphics/support/gl_frame.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace platform::test {
namespace {

constexpr int kWidth = 64, kHeight = 48, kFps = 10;
const std::vector<Rgba> kFrameColours{
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {128, 128, 0, 255}};

// A clip of five frames at ten frames a second, each one colour under a band of noise along its
// top (which gives each frame enough bytes to fill pages of its own).
std::string solidClip() {
    videomaker::ClipWriter writer({kWidth, kHeight, kFps, 0});
    unsigned noise = 12345;
    for (const Rgba& colour : kFrameColours) {
        ImageData frame{kWidth, kHeight, {}};
        for (int i = 0; i < kWidth * kHeight; ++i) {
            noise = noise * 1664525u + 1013904223u;
            const bool band = i < kWidth * 12;
            const auto grain = static_cast<unsigned char>(noise >> 24);
            frame.pixels.insert(frame.pixels.end(),
                                {band ? grain : static_cast<unsigned char>(colour.r),
                                 band ? grain : static_cast<unsigned char>(colour.g),
                                 band ? grain : static_cast<unsigned char>(colour.b), 255});
        }
        writer.addFrame(frame);
    }
    return writer.finish();
}

std::string dataFile(const std::string& path) {
    std::ifstream in(std::filesystem::path(std::getenv("MARBELLOW_DATA")) / path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class VideoPlay : public GlFrame {
  protected:
    // The clip's picture as drawn now, one pixel per clip pixel.
    ImageData shown(const Video& video) {
        renderer->clear({0.2f, 0.2f, 0.2f, 1});
        renderer->draw(video);
        return frame();
    }

    // Moves the clip and the mixer's clock on together, as a frame does.
    void step(Video& video, double seconds) {
        now += seconds;
        video.advance(seconds);
    }

    double now = 0;
    std::unique_ptr<Mixer> mixer = Mixer::silent([this] { return now; });
};

TEST_F(VideoPlay, EachFrameShowsFromItsTimeOnTheFrameClockAndPausingHoldsIt) {
    auto video = Video::open(solidClip(), *mixer);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width(), kWidth);
    EXPECT_EQ(video->height(), kHeight);

    // Not started, the clip's clock stands and it shows black.
    video->advance(0.35);
    EXPECT_EQ(video->time(), 0);
    EXPECT_TRUE(colourNear(shown(*video), 32, 24, {0, 0, 0, 255}));

    video->play();
    video->advance(0.05);
    for (std::size_t index = 0; index < kFrameColours.size(); ++index) {
        SCOPED_TRACE(::testing::Message() << "frame " << index << " at " << video->time());
        EXPECT_TRUE(colourNear(shown(*video), 32, 24, kFrameColours[index], 12));
        EXPECT_FALSE(video->finished());
        video->advance(0.1);
    }
    // Past its last frame, the clip ends on it.
    EXPECT_TRUE(video->finished());
    EXPECT_TRUE(colourNear(shown(*video), 32, 24, kFrameColours.back(), 12));

    auto again = Video::open(solidClip(), *mixer);
    again->play();
    again->advance(0.15);
    again->pause();
    again->advance(1.0);
    EXPECT_FALSE(again->isPlaying());
    EXPECT_DOUBLE_EQ(again->time(), 0.15);
    EXPECT_TRUE(colourNear(shown(*again), 32, 24, kFrameColours[1], 12));
    again->play();
    again->advance(0.1);
    EXPECT_TRUE(colourNear(shown(*again), 32, 24, kFrameColours[2], 12));
}

TEST_F(VideoPlay, BytesThatHoldNoTheoraClipAreRefused) {
    const std::string clip = solidClip();
    const std::vector<std::pair<const char*, std::string>> cases{
        {"nothing", ""},
        {"text", "this is not a clip at all, only words"},
        {"a sound file", dataFile("sfx/ball1.ogg")},
        {"a clip cut inside its headers", clip.substr(0, 60)},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(Video::open(bytes, *mixer)) << what;
    }
}

TEST_F(VideoPlay, AClipCutShortShowsTheFramesItHasAndEnds) {
    const std::string clip = solidClip();
    auto video = Video::open(clip.substr(0, clip.size() * 2 / 3), *mixer);
    ASSERT_TRUE(video);
    video->play();
    for (int step = 0; step < 20 && !video->finished(); ++step) {
        video->advance(0.1);
    }
    EXPECT_TRUE(video->finished());
    EXPECT_TRUE(colourNear(shown(*video), 32, 24, kFrameColours[0], 12) ||
                colourNear(shown(*video), 32, 24, kFrameColours[1], 12) ||
                colourNear(shown(*video), 32, 24, kFrameColours[2], 12));
}

// The clips of the data tree play to their ends at 60 frames a second with a moving picture; a
// sheet of four moments of each is kept among the artifacts.
TEST_F(VideoPlay, EveryBackglassClipPlaysThroughAMovingPicture) {
    const double moments[] = {0.5, 1.5, 2.5, 3.5};
    Canvas sheet(4 * 320, 4 * 240);
    int row = 0;
    for (const char* name : {"fizz", "soap", "motor", "radio"}) {
        SCOPED_TRACE(name);
        auto video = Video::open(dataFile(std::string("gfx/video/") + name + ".ogv"), *mixer);
        ASSERT_TRUE(video);
        EXPECT_EQ(video->width(), 320);
        EXPECT_EQ(video->height(), 240);
        video->play();
        std::vector<ImageData> pictures;
        int column = 0;
        for (double moment : moments) {
            while (video->time() < moment) {
                step(*video, 1.0 / 60);
            }
            pictures.push_back(shown(*video));
            renderer->setCanvas(&sheet);
            renderer->draw(*video, Placement{320.0 * column++, 240.0 * row});
            renderer->setCanvas(nullptr);
        }
        ++row;
        EXPECT_GT(inkIn(pictures[0], 0, 0, 320, 240, rgbaAt(pictures[3], 0, 0)), 0);
        int differing = 0;
        for (int y = 0; y < 240; y += 4) {
            for (int x = 0; x < 320; x += 4) {
                differing += rgbaAt(pictures[1], x, y).r != rgbaAt(pictures[3], x, y).r;
            }
        }
        EXPECT_GT(differing, 400) << "the picture hardly moves";
        while (!video->finished() && video->time() < 10) {
            step(*video, 1.0 / 60);
        }
        EXPECT_TRUE(video->finished());
        EXPECT_NEAR(video->time(), 4.0, 0.8);
    }
    renderer->setCanvas(&sheet);
    savePicture(renderer->readPixels(), "backglass_clips.png");
    renderer->setCanvas(nullptr);
}

} // namespace
} // namespace platform::test
