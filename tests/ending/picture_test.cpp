// The endings at their key moments, at 16:9 and 4:3, written under the artifacts folder: the
// thanks label in the night sky, the landscape with its flock, the comet's burst and the white
// picture with the closing word; the game's name, the flock, the pianist's room and the white.

#include "ending_scene.hpp"
#include "lvl/kit/events.hpp"
#include "obj/swarm/birds.hpp"
#include "obj/visual/comet.hpp"

#include <array>
#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace marbellow::ending_test {

namespace {

// The name ends the saved picture's file name, while the size sets the harness window. A scene
// point can land on another pixel at each ratio, so the tests below give scene coordinates and
// leave the conversion to Picture.
struct Ratio {
    const char* name;
    int width, height;
};

// Both tests run once for each Ratio in the list at the end. The options keep their defaults apart
// from the window size.
class EndingPictures : public ::testing::TestWithParam<Ratio> {
  protected:
    EndingScene::Options options() const {
        EndingScene::Options o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        return o;
    }
};

// Brightness (0 to 765) of scene points in a picture.
class Picture {
  public:
    // The harness reference is declared before the picture, so it is bound by the time shoot()
    // needs it. The picture is saved before a test checks it, so a failed brightness check still
    // leaves an image to look at.
    Picture(EndingScene& scene, const std::string& name)
        : m_harness(scene.harness()), m_picture(m_harness.shoot()) {
        m_harness.savePng(m_picture, "ending/" + name + ".png");
    }
    // The point is cut down to a whole pixel and the three low bytes are added, so the order of
    // the colour channels does not matter and the top byte is left out. White gives 3 * 255 = 765;
    // a sum under 12 means less than 4 a channel on average.
    int at(double x, double y) const {
        const auto [px, py] = m_harness.toWindow(x, y);
        const unsigned p = m_picture.pixel(static_cast<int>(px), static_cast<int>(py));
        return static_cast<int>((p & 0xff) + (p >> 8 & 0xff) + (p >> 16 & 0xff));
    }

  private:
    LevelHarness& m_harness;
    platform::ImageData m_picture;
};

// Frames to the level time, drawn or not: the flock's wait, the comet's swelling and the
// pianist's frames run only in drawn frames.
void runTo(EndingScene& scene, double seconds, bool drawn) {
    // Drawing is on again when this returns, whatever it was before, so callers that go on frame
    // by frame start with drawn frames.
    scene.harness().setDrawing(drawn);
    scene.runTo(seconds);
    scene.harness().setDrawing(true);
}

// The reference points into the level's own object, so a test can keep it and watch the wait run
// down. A level without a flock throws, which fails the test with a message instead of handing out
// a null.
const obj::Birds& flockOf(const Level& lvl) {
    for (const obj::ObjectPtr& object : lvl.objects()) {
        if (const auto* birds = dynamic_cast<const obj::Birds*>(object.get())) {
            return *birds;
        }
    }
    throw std::logic_error("the scene has no flock");
}

// GetParam is static, so this free function can use it, but only while a parameterized test runs.
// For the first ratio "ending-1-thanks" becomes "ending-1-thanks-16x9".
std::string shot(const char* moment) {
    return std::string(moment) + "-" + ::testing::TestWithParam<Ratio>::GetParam().name;
}

// Times here count from t0, read one frame after the credits close, because the credits stay up
// for a while first.
TEST_P(EndingPictures, TheOrdinaryEnding) {
    EndingScene scene("ending", options());
    scene.harness().frames(3);
    scene.closeCredits();
    scene.harness().frame();
    const double t0 = scene.time();
    const obj::Birds& flock = flockOf(scene.level());
    EXPECT_GT(flock.wait, 39.9) << "the flock waited while the credits covered the scene";

    scene.runTo(t0 + 1);
    {
        const Picture sky(scene, shot("ending-1-thanks"));
        EXPECT_LT(sky.at(-2, 4.5), 200) << "the night sky above the label";
    }
    // The two checks bracket the start of the flight: some wait is left at 39.5 s and none at 40.5
    // s. The frames between must be drawn for the wait to run.
    scene.runTo(t0 + 39.5);
    EXPECT_GT(flock.wait, 0);
    scene.runTo(t0 + 40.5);
    EXPECT_LE(flock.wait, 0) << "the flock flies about 40 s after the credits";
    scene.runTo(t0 + 47);
    {
        const Picture land(scene, shot("ending-2-landscape"));
        EXPECT_GT(land.at(0, 0.45), 150) << "the sky between the stands";
        EXPECT_LT(land.at(1.4, -0.4), 12) << "a stand's column";
        EXPECT_LT(land.at(0, -1.5), 12) << "the ground";
    }
    runTo(scene, t0 + 59.9, false);
    scene.runTo(t0 + 60.8);
    {
        const Picture shot1(scene, shot("ending-3-shot"));
        // The ball is in flight, so its place is read from the physics world instead of being a
        // fixed point.
        const b2Vec2 ball = scene.level().world->getBody(13)->raw()->GetPosition();
        EXPECT_LT(shot1.at(ball.x, ball.y), 12) << "the flying ball";
    }
    const Level& lvl = scene.level();
    scene.harness().setDrawing(false);
    // Single frames find the burst to within one frame. The limit at t0 + 65 ends the loop even if
    // the comet stays in its "final" stage.
    while (kit::object<obj::Comet>(lvl, "comet").stage == "final" && scene.time() < t0 + 65) {
        scene.harness().frame();
    }
    scene.harness().setDrawing(true);
    const double burst = scene.time();
    scene.runTo(burst + 1);
    {
        const Picture flash(scene, shot("ending-4-burst"));
        EXPECT_GT(flash.at(-0.2, -0.1), 600) << "the comet's light";
    }
    runTo(scene, burst + 3 + 5.5, false);
    {
        const Picture white(scene, shot("ending-5-the-end"));
        // A sum above 740 is about 247 a channel, close to full white; over the dark ground 600,
        // or 200 a channel, is enough.
        EXPECT_GT(white.at(0.6, 0), 740) << "the white-out";
        EXPECT_GT(white.at(1.5, -1.5), 600) << "the white-out over the ground";
    }
}

// No credits are closed in this ending, so the times are plain level times.
TEST_P(EndingPictures, TheSecondEnding) {
    EndingScene scene("ending2", options());
    scene.runTo(2);
    {
        const Picture name(scene, shot("ending2-1-name"));
        EXPECT_LT(name.at(-2, 4.5), 200) << "the night sky beside the name";
    }
    scene.runTo(22.5);
    {
        const Picture land(scene, shot("ending2-2-landscape"));
        EXPECT_GT(land.at(0, 0.45), 150) << "the sky between the stands";
        EXPECT_LT(land.at(0, -1.5), 12) << "the ground";
    }
    // The last half second before the picture is drawn, since the pianist's frames do not advance
    // otherwise.
    runTo(scene, 44.5, false);
    scene.runTo(45);
    {
        const Picture room(scene, shot("ending2-3-pianist"));
        EXPECT_LT(room.at(0.35, -5.35), 12) << "the piano";
        EXPECT_LT(room.at(0, -6.2), 12) << "the floor";
        EXPECT_GT(room.at(-1.5, -4.6), 60) << "the lit wall";
    }
    runTo(scene, 50.5, false);
    {
        const Picture white(scene, shot("ending2-4-the-end"));
        EXPECT_GT(white.at(0.6, -4.9), 740) << "the white-out over the wall";
        EXPECT_GT(white.at(-2, -6.2), 600) << "the white-out over the floor";
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, EndingPictures,
                         ::testing::Values(Ratio{"16x9", 960, 540}, Ratio{"4x3", 800, 600}),
                         [](const auto& info) {
                             // These suffixes must differ between ratios, as GoogleTest rejects
                             // duplicate names. Any width but 960 gives "four3", so a third ratio
                             // needs its own case here.
                             return info.param.width == 960 ? "wide" : "four3";
                         });

} // namespace

} // namespace marbellow::ending_test
