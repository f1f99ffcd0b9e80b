// Level 55's sunset: on a calendar day, once the ball is past the point of no return, the sun
// sinks and reddens down to (198, 32, 0) with its glow in the same colour, the sitar player
// sways and the equinox achievement is set; before that, and on any other day, nothing moves.
// The exit completes 35 s after the ball first reaches it on a calendar day, 5 s otherwise.

#include "level55_routes.hpp"
#include "lvl/kit/events.hpp"
#include "obj/mechanics/trigger.hpp"
#include "obj/visual/image.hpp"
#include "support/playthrough.hpp"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>

namespace level55_test {
namespace {

using namespace marbellow;

using Rgb = std::array<double, 3>;

const scene::Sprite& spriteOf(const Level& lvl, std::string_view name) {
    return *kit::object<obj::Image>(lvl, name).sprite;
}

Rgb colourOf(const scene::Sprite& sprite) {
    Rgb c{};
    sprite.getColorRGB(c[0], c[1], c[2]);
    return c;
}

bool achieved(const LevelHarness& harness) {
    return isTrue(harness.record().get("equinox_achievement"));
}

// The open-door route on a day of the year, noting the level times of the ball's first touch of
// the exit and of the point of no return.
struct Sunset {
    explicit Sunset(int month, int day) : clock(month, day) {
        config.clock = &clock;
        harness = std::make_unique<LevelHarness>(config);
        harness->start("55");
    }
    const Level& level() const { return harness->level(); }
    // The door is tapped in the first second; the rest plays frame by frame.
    void playTo(double seconds) {
        if (!tapped) {
            playScript(*harness, parseInputScript(kOpenTheDoor), 1);
            tapped = true;
        }
        while (harness->title() == "55" && harness->levelTime() < seconds) {
            harness->frame();
            if (harness->title() != "55") {
                break;
            }
            if (!firstExitTouch && kit::object<obj::Trigger>(level(), "complete").isTouching()) {
                firstExitTouch = harness->levelTime();
            }
            if (!noreturn && kit::isSet(level(), kit::key::noreturn)) {
                noreturn = harness->levelTime();
            }
        }
    }

    CalendarClock clock;
    LevelHarness::Config config{320, 180};
    std::unique_ptr<LevelHarness> harness;
    std::optional<double> firstExitTouch;
    std::optional<double> noreturn;
    bool tapped = false;
};

TEST(Level55Sunset, NothingMovesAndNothingIsAchievedBeforeThePointOfNoReturn) {
    Sunset play(9, 23);
    const Level& lvl = play.level();
    const auto sunAt = spriteOf(lvl, "sun").getPosition();
    play.harness->runFor(5);
    EXPECT_FALSE(kit::isSet(lvl, kit::key::noreturn));
    EXPECT_EQ(colourOf(spriteOf(lvl, "sun")), (Rgb{255, 255, 255}));
    EXPECT_EQ(spriteOf(lvl, "sun").getPosition().y, sunAt.y);
    EXPECT_EQ(spriteOf(lvl, "sitar").getRotation(), 0);
    EXPECT_FALSE(achieved(*play.harness)) << "unlocked, but the ball has not gone past body 23";
}

TEST(Level55Sunset, PastThePointOfNoReturnTheSunSinksAndReddensAndThePlayerSways) {
    Sunset play(9, 23);
    const Level& lvl = play.level();
    const double sunY = spriteOf(lvl, "sun").getPosition().y;
    const double shineY = spriteOf(lvl, "shine").getPosition().y;
    play.playTo(8);
    ASSERT_TRUE(play.noreturn) << "the route passes body 23";
    EXPECT_TRUE(achieved(*play.harness));
    // Red falls 5 a second, green 10, blue 15, from white, from the first step past body 23.
    for (double after : {2.0, 6.0, 11.0, 16.0, 20.0, 23.0, 30.0}) {
        SCOPED_TRACE(after);
        play.playTo(*play.noreturn + after);
        const double t = play.harness->levelTime() - *play.noreturn;
        const Rgb sun = colourOf(spriteOf(lvl, "sun"));
        EXPECT_NEAR(sun[0], std::max(255 - 5 * t, 198.0), 0.5);
        EXPECT_NEAR(sun[1], std::max(255 - 10 * t, 32.0), 0.5);
        EXPECT_NEAR(sun[2], std::max(255 - 15 * t, 0.0), 0.5);
        EXPECT_EQ(colourOf(spriteOf(lvl, "shine")), sun) << "the glow has the sun's colour";
        EXPECT_NEAR(spriteOf(lvl, "sun").getPosition().y - sunY, 0.01 * t, 0.001);
        EXPECT_NEAR(spriteOf(lvl, "shine").getPosition().y - shineY, 0.01 * t, 0.001);
        const double sway = 3 * std::sin(play.harness->levelTime()) * std::numbers::pi / 180;
        EXPECT_NEAR(spriteOf(lvl, "sitar").getRotation(), sway, 0.002);
    }
    const Rgb last = colourOf(spriteOf(lvl, "sun"));
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(last[channel], (Rgb{198, 32, 0})[channel], 0.001) << "and stays there";
    }
}

TEST(Level55Sunset, OnAnOrdinaryDayTheSunStaysAsLoaded) {
    Sunset play(9, 21);
    const Level& lvl = play.level();
    const double sunY = spriteOf(lvl, "sun").getPosition().y;
    play.playTo(8);
    ASSERT_TRUE(play.noreturn);
    play.playTo(*play.noreturn + 3);
    EXPECT_EQ(colourOf(spriteOf(lvl, "sun")), (Rgb{255, 255, 255}));
    EXPECT_EQ(spriteOf(lvl, "sun").getPosition().y, sunY);
    EXPECT_EQ(spriteOf(lvl, "sitar").getRotation(), 0);
    EXPECT_FALSE(achieved(*play.harness));
}

TEST(Level55Sunset, TheExitCompletesItsWaitAfterTheFirstTouch) {
    for (auto [day, wait] : {std::pair{22, 35.0}, {25, 5.0}}) {
        SCOPED_TRACE(day);
        Sunset play(12, day);
        play.harness->defineStandIn("12");
        play.harness->forget();
        play.playTo(60);
        ASSERT_TRUE(play.firstExitTouch);
        ASSERT_EQ(play.harness->title(), "12");
        double completed = -1;
        for (const LevelHarness::Fired& f : play.harness->events()) {
            if (f.name == "complete") {
                completed = f.time;
            }
        }
        EXPECT_NEAR(completed - *play.firstExitTouch, wait, 0.05);
    }
}

} // namespace
} // namespace level55_test
