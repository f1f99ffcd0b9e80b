#include "support/player_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marbellow::test {

namespace {

// The knobs' pivots: the left one (display mode) and the right one (rotation).
constexpr std::pair<double, double> kLeft{-2.05, -0.85}, kRight{2.05, -0.85};

class Knobs : public PlayerFixture {
  protected:
    void SetUp() override {
        open({{"song.wav", tone(30)}});
        frames(2);
    }
    // Circles the pointer a quarter turn round the pivot in four frames and lets go while the
    // knob still turns: counter-clockwise for a positive `sense`.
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
        seconds(1); // the knob comes to rest
    }
    // A press on the knob held still until it rests, then let go.
    void turnSlowly(std::pair<double, double> pivot) { hold(pivot.first, pivot.second + 0.2, 1); }
    int notifications() const {
        return static_cast<int>(
            std::count(harness->sounds().begin(), harness->sounds().end(), "notification"));
    }
};

TEST_F(Knobs, AFlickStepsTheMenuWithinItsEndsAndShowsIt) {
    struct Case {
        const char* knob;
        int sense;
        const char* mode;
        double turn;
        const char* status;
    };
    const Case cases[] = {
        {"left ccw", 1, "xy", 0, "   dual\n > xy"},
        {"left cw", -1, "dual", 0, " > dual\n   xy"},
        {"left cw", -1, "dual", 0, " > dual\n   xy"},
        {"right ccw", 1, "dual", 90, "   0\xcb\x9a\n > 90\xcb\x9a\n   180\xcb\x9a\n   270\xcb\x9a"},
        {"right ccw", 1, "dual", 180,
         "   0\xcb\x9a\n   90\xcb\x9a\n > 180\xcb\x9a\n   270\xcb\x9a"},
        {"right cw", -1, "dual", 90, "   0\xcb\x9a\n > 90\xcb\x9a\n   180\xcb\x9a\n   270\xcb\x9a"},
        {"left ccw", 1, "xy", 90, "   dual\n > xy"},
    };
    int played = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        flick(c.knob[0] == 'l' ? kLeft : kRight, c.sense);
        EXPECT_EQ(scope().getMode(), c.mode);
        EXPECT_EQ(scope().turn, c.turn);
        ASSERT_TRUE(scope().status.has_value());
        EXPECT_EQ(*scope().status, c.status);
        EXPECT_EQ(notifications(), ++played);
        seconds(5); // the menu times out
    }
}

TEST_F(Knobs, ASlowReleaseChangesAndShowsNothing) {
    seconds(5);
    for (const auto& pivot : {kLeft, kRight}) {
        turnSlowly(pivot);
        EXPECT_EQ(scope().getMode(), "xy");
        EXPECT_EQ(scope().turn, 0);
        EXPECT_FALSE(scope().status.has_value());
    }
    EXPECT_EQ(notifications(), 0);
}

} // namespace

} // namespace marbellow::test
