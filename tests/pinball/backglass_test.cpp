// The backglass: it sways on a 12-second period; every won round plays one of its clips on the
// screen when the clip file is there and the program can play video, replacing the last one; the
// clip follows the sound volume and stops when the scene is left.

#include "core/level/game.hpp"
#include "defs/options.hpp"
#include "lvl/kit/services.hpp"
#include "lvl/modules.hpp"
#include "obj/visual/sprite.hpp"
#include "platform/graphics/drawable.hpp"
#include "platform/graphics/video.hpp"
#include "support/level_harness.hpp"
#include "utils/host/scene/sprite.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace marbellow {
// Declared by hand so the test can build the scene with its own services; it has to match the
// definition.
LevelDefPtr pinballScene(const kit::Services& services);
}

namespace pinball_test {
namespace {

using namespace marbellow;

// Draws nothing, so a clip can hand out a picture without decoding a video.
class FakePicture final : public platform::Drawable {
    void drawOn(platform::Renderer&, const platform::Transform&) const override {}
};

// A video that only records what the scene asks of it: whether it plays, how loud, and how many
// seconds it was moved on.
struct Clip final : kit::Video {
    explicit Clip(std::string path) : path(std::move(path)) {}
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void advance(double seconds) override { advanced += seconds; }
    void setVolume(double v) override { volume = v; }
    std::shared_ptr<const platform::Drawable> picture() const override { return m_picture; }
    std::pair<int, int> size() const override { return {320, 240}; }
    std::string path;
    bool playing = false;
    // No real volume is negative, so a clip whose volume was never set can be told from a silent
    // one.
    double volume = -1;
    double advanced = 0;

  private:
    std::shared_ptr<FakePicture> m_picture = std::make_shared<FakePicture>();
};

class BackglassTest : public ::testing::Test {
  protected:
    // The table with services whose file check and video playback are the test's.
    void open(bool filesThere, bool playback) {
        harness = std::make_unique<LevelHarness>(LevelHarness::Config{320, 180});
        harness->setDrawing(false);
        kit::Services services = levelServices(harness->app, harness->runtime.lang);
        // Notes each path asked for. The answer is captured by value because the scene calls this
        // long after open has returned.
        services.exists = [this, filesThere](std::string_view path) {
            asked.emplace_back(path);
            return filesThere;
        };
        // Clears the real video playback first, so without playback the scene finds no way to open
        // a clip.
        services.openVideo = nullptr;
        if (playback) {
            services.openVideo = [this](std::string_view path) {
                // The test keeps its own share of each clip, so its state can still be read after
                // the scene has let go of it.
                clips.push_back(std::make_shared<Clip>(std::string(path)));
                return clips.back();
            };
        }
        // Has to come before start, which builds the scene by this name. The services are copied
        // into the function because the local ones end with open.
        harness->runtime.levels.define("pinball", [services] { return pinballScene(services); });
        harness->start("pinball");
        harness->runFor(1);
    }
    Level& level() const { return harness->level(); }
    scene::Sprite& sprite(const char* name) const {
        return *dynamic_cast<obj::Sprite&>(*level().object(Value(name))).sprite;
    }

    std::unique_ptr<LevelHarness> harness;
    std::vector<std::string> asked;
    std::vector<std::shared_ptr<Clip>> clips;
};

TEST_F(BackglassTest, AMissingClipPlaysNothingAndTheRoundIsWonAllTheSame) {
    open(false, true);
    level().event("win");
    harness->frame();
    // Exactly one path means that nothing was asked in the second before the win, and that one win
    // looks for one clip only.
    ASSERT_EQ(asked.size(), 1u);
    const std::string& path = asked[0];
    // A find from the back limited to position 0 succeeds only if the path starts with this
    // folder.
    EXPECT_EQ(path.rfind("/gfx/video/", 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".ogv");
    EXPECT_TRUE(clips.empty()) << "never opened";
    EXPECT_TRUE(level().data->get("video").isNil());
    // The game counts the round as won although there was nothing to show.
    EXPECT_EQ(level().data->get("round"), Value(2));
}

TEST_F(BackglassTest, WithoutVideoPlaybackAClipFileIsLeftAlone) {
    // The file is reported as there, so only the missing playback can keep the clip from opening.
    open(true, false);
    level().event("win");
    harness->frame();
    EXPECT_TRUE(level().data->get("video").isNil());
}

TEST_F(BackglassTest, EachWinPlaysAClipAtTheSoundVolumeInPlaceOfTheLastOne) {
    open(true, true);
    // Set before the win, because the volume is checked right after the event, with no frame in
    // between.
    harness->op.svolume = 0.5;
    level().event("win");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->path, asked.back());
    EXPECT_TRUE(clips[0]->playing);
    EXPECT_DOUBLE_EQ(clips[0]->volume, 0.5);
    EXPECT_TRUE(level().data->get("video").isRef());
    harness->op.svolume = 0.25;
    harness->frame();
    EXPECT_DOUBLE_EQ(clips[0]->volume, 0.25) << "follows the option";
    harness->runFor(1);
    // The sum holds the single frame above as well as the second just run, which the slack allows
    // for.
    EXPECT_NEAR(clips[0]->advanced, 1.0, 0.05) << "on the level's clock";

    level().event("win");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_FALSE(clips[0]->playing) << "the last clip paused";
    EXPECT_TRUE(clips[1]->playing);

    // This key leaves the scene, which has to stop the clip still playing.
    harness->key("r");
    harness->frame();
    EXPECT_FALSE(clips[1]->playing) << "stopped when the scene is left";
}

TEST_F(BackglassTest, TheFrameScreenAndFrontSwayOnATwelveSecondPeriod) {
    open(false, false);
    for (double t : {3.0, 9.0, 12.0}) {
        harness->runFor(t);
        // The time comes from the level, as the seconds run in open and in earlier passes add to
        // it.
        const double now = harness->level().data->get("time").asNumber();
        // At 3 s the sine is 1 and the height scale 1.0; at 9 s it is -1 and the scale 0.8; at 12
        // s it is back at 0.9. The width stays at 1.
        const double expected = 0.9 + 0.1 * std::sin(std::numbers::pi * now / 6);
        for (const char* name : {"screen-bg", "screen", "screen-fg"}) {
            EXPECT_NEAR(sprite(name).getScale().y, expected, 1e-6) << name << " at " << now;
            EXPECT_EQ(sprite(name).getScale().x, 1);
        }
    }
}

// With the game's own services, a won round plays one of the data tree's clips on the screen, and
// the picture there moves as the level runs; the frames are kept among the artifacts.
TEST(BackglassClip, AWonRoundPlaysAClipOfTheDataTreeOnTheScreen) {
    LevelHarness harness({960, 540});
    harness.start("pinball");
    harness.runFor(1);
    harness.level().event("win");
    const Value video = harness.level().data->get("video");
    ASSERT_TRUE(video.isRef());
    // A borrowed pointer: the value above holds the reference that keeps the clip alive, even if
    // the level drops it.
    const auto* clip = dynamic_cast<kit::Video*>(video.ref().get());
    ASSERT_NE(clip, nullptr);
    // The shared pointer returned here is gone after this line, so the picture must be kept by the
    // clip.
    const auto* platformVideo = dynamic_cast<const platform::Video*>(clip->picture().get());
    ASSERT_NE(platformVideo, nullptr);
    EXPECT_EQ(clip->size(), std::pair(320, 240));

    // Samples a grid of points, 0.05 apart, inside the backglass screen, so that movement
    // elsewhere on the table can't make the two shots differ. Both shots are read at the same
    // points.
    const auto screen = [&harness](const platform::ImageData& picture) {
        std::vector<unsigned> pixels;
        for (double x = 1.3; x <= 1.8; x += 0.05) {
            for (double y = 0.7; y <= 1.0; y += 0.05) {
                const auto [px, py] = harness.toWindow(x, y);
                pixels.push_back(picture.pixel(static_cast<int>(px), static_cast<int>(py)));
            }
        }
        return pixels;
    };
    harness.runFor(0.5);
    const platform::ImageData early = harness.shoot();
    harness.savePng(early, "pinball-clip-early.png");
    harness.runFor(2);
    const platform::ImageData late = harness.shoot();
    harness.savePng(late, "pinball-clip-late.png");
    // The 0.5 s and the 2 s run since the win add up to the clip's own time.
    EXPECT_NEAR(platformVideo->time(), 2.5, 0.1);
    EXPECT_NE(screen(early), screen(late)) << "the clip's picture moves";
}

} // namespace
} // namespace pinball_test
