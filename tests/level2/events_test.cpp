// Level 2's own events and tips: the first piston shaking the lamps, the light moving to the
// bottom lamp, the spring tip at the start and the long proverb at the second plunger.

#include "core/level/level.hpp"
#include "level2_routes.hpp"
#include "obj/mechanics/light.hpp"
#include "support/playthrough.hpp"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level2_test {
namespace {

using namespace marbellow;
using Texts = std::vector<std::string>;

// The tests play scripted pulls of the plungers and then question the level in three ways: by the
// times of named events in the log, by the state of its light objects and by the brightness of
// points in a rendered picture. Calling forget before a stretch of play limits the log to that
// stretch. Since playScript continues from the current moment, successive calls add up, and a test
// can stop to compare the level before and after an event.
const char* const kSpring = "Launch the ball using this spring";
const char* const kProverb = "Still waters run deep";

// Returns a copy in firing order, so the first test can keep one run's times and compare them
// after loading the level again.
std::vector<double> timesOf(const LevelHarness& harness, const std::string& event) {
    std::vector<double> times;
    for (const LevelHarness::Fired& fired : harness.events()) {
        if (fired.name == event) {
            times.push_back(fired.time);
        }
    }
    return times;
}

// The text key is the second argument, so shorter lists are passed over. The pointer leads into
// the harness's own log: use it before the log is cleared or grows. Null means the tip was never
// requested.
const std::vector<Value>* firstRequest(const LevelHarness& harness, const Value& key) {
    for (const LevelHarness::Fired& fired : harness.events()) {
        if (fired.name == "showTip" && fired.args.size() > 1 && fired.args[1] == key) {
            return &fired.args;
        }
    }
    return nullptr;
}

// The name must exist, as the result is dereferenced at once; an object of another class makes the
// reference cast throw std::bad_cast.
obj::Light& light(LevelHarness& harness, const char* name) {
    return dynamic_cast<obj::Light&>(*harness.level().object(Value(name)));
}

// Takes a point in level coordinates and averages the three low bytes of its pixel, leaving out
// the top one. A pixel of 0xFF302010 gives (16 + 32 + 48) / 3 = 32. The order of the three colours
// does not matter to the result.
unsigned brightnessAt(LevelHarness& harness, const platform::ImageData& picture, double x,
                      double y) {
    const auto [px, py] = harness.toWindow(x, y);
    const unsigned rgba = picture.pixel(static_cast<int>(px), static_cast<int>(py));
    return ((rgba & 0xFF) + (rgba >> 8 & 0xFF) + (rgba >> 16 & 0xFF)) / 3;
}

TEST(Level2Events, EachStrikeOfTheFirstPistonShakesTheLampsAndTheBallNever) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("2");
    harness.forget();
    // A copy, because GetPosition returns a reference to the body's own position, which would move
    // along with the lamp.
    const b2Vec2 top = harness.level().world->getBody(12)->raw()->GetPosition();
    playScript(harness, {}, 1);
    const double swing =
        std::abs(harness.level().world->getBody(12)->raw()->GetPosition().x - top.x);
    // Added to the 1 s already played this makes 8.5 s, the length of the second run, so both
    // lists of shakes cover the same span.
    playScript(harness, {}, 7.5);
    const std::vector<double> idle = timesOf(harness, "shake");
    ASSERT_EQ(idle.size(), 5u) << "one strike every 2 s of the piston's wave";
    for (std::size_t i = 1; i < idle.size(); ++i) {
        EXPECT_NEAR(idle[i] - idle[i - 1], 2, 0.05);
    }
    EXPECT_GT(swing, 0.0005) << "the first shake sets the top lamp swinging";

    // The ball passes body 28 at about 3.6 s on its way: the strikes stay the same.
    harness.load("2");
    harness.forget();
    playScript(harness, parseInputScript(kFirstPull), 8.5);
    ASSERT_GE(timesOf(harness, "waypoint").size(), 2u) << "the ball went past body 28";
    // Compared without a tolerance: an extra shake from the ball, or one that came a step later,
    // would fail.
    EXPECT_EQ(timesOf(harness, "shake"), idle);
}

TEST(Level2Events, TheSwitchMovesTheOneLightToTheBottomLampAndTheTopGlowStays) {
    LevelHarness harness({640, 360});
    harness.start("2");
    harness.forget();
    playScript(harness, parseInputScript(kOrdinary), 9.5);
    // The later comparison needs a picture from before the switch, so the test stops if it has
    // already fired by 9.5 s.
    ASSERT_TRUE(timesOf(harness, "switch").empty());
    EXPECT_TRUE(light(harness, "toplight").enabled);
    EXPECT_FALSE(light(harness, "bottomlight").enabled);
    const b2Vec2 lamp = harness.level().world->getBody(35)->raw()->GetPosition();
    const b2Vec2 top = harness.level().world->getBody(12)->raw()->GetPosition();
    // A point of the wall below the bottom lamp, in the top lamp's shadow until the switch.
    const double wx = lamp.x + 0.3, wy = lamp.y - 0.2;
    const unsigned before = brightnessAt(harness, harness.shoot(), wx, wy);

    playScript(harness, {}, 2);
    ASSERT_EQ(timesOf(harness, "switch").size(), 1u);
    EXPECT_FALSE(light(harness, "toplight").enabled);
    EXPECT_TRUE(light(harness, "bottomlight").enabled);
    const platform::ImageData after = harness.shoot();
    // Brightness runs from 0 to 255; the margin of 10 keeps a slight flicker from passing as the
    // light's arrival.
    EXPECT_GT(brightnessAt(harness, after, wx, wy), before + 10);
    // The top light is disabled by now, so this brightness does not depend on it.
    EXPECT_GT(brightnessAt(harness, after, top.x, top.y), 150u) << "the top lamp's glow";
}

TEST(Level2Tips, TheSpringTipAtTheStartAndTheProverbForFortyTwoSeconds) {
    LevelHarness harness({320, 180});
    harness.start("2");
    playScript(harness, parseInputScript(kFirstPull), 7.5);
    EXPECT_EQ(harness.tips(), (Texts{kSpring, kProverb}));
    const std::vector<Value>* spring = firstRequest(harness, Value("level2.hint2"));
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(*spring, (std::vector<Value>{Value(3), Value("level2.hint2"), Value(37), Value(-0.2),
                                           Value(-0.3)}));

    const std::vector<Value>* proverb = firstRequest(harness, Value("level2.hint"));
    ASSERT_NE(proverb, nullptr);
    // The first 42 is the balloon's time in seconds; the third argument is a separate setting that
    // has the same value here.
    EXPECT_EQ(*proverb, (std::vector<Value>{Value(42), Value("level2.hint"), Value(42), Value(-0.1),
                                            Value(-0.2)}));
    // The proverb's time is counted from the last ready event; the stops at 41 s and 43 s fall on
    // either side of its end.
    const double shown = timesOf(harness, "ready").back();

    // While the proverb shows no other tip gets through, however often one is asked for.
    harness.forget();
    harness.level().event("ready", 1.0);
    // playScript takes a length of time, so the time already played is subtracted to stop 40 s
    // after the proverb came up.
    playScript(harness, {}, shown + 40 - harness.levelTime());
    harness.level().event("ready", 1.0);
    playScript(harness, {}, shown + 41 - harness.levelTime());
    EXPECT_EQ(std::count(harness.tips().begin(), harness.tips().end(), kSpring), 0);
    EXPECT_TRUE(harness.balloonPoint()) << "still up 41 s on";
    playScript(harness, {}, shown + 43 - harness.levelTime());
    EXPECT_FALSE(harness.balloonPoint()) << "gone after its 42 s";
}

} // namespace
} // namespace level2_test
