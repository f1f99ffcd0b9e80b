#include "states/play.hpp"
#include "support/player_fixture.hpp"

namespace marbellow::test {

namespace {

class Gestures : public PlayerFixture {
  protected:
    void SetUp() override {
        open({{"1.wav", tone(20)}, {"2.wav", tone(20)}, {"3.wav", tone(20)}});
        frames(2);
    }
    double track() const { return data("track").asNumber(); }
    std::vector<std::string> swipes() const {
        std::vector<std::string> directions;
        for (const LevelHarness::Fired& fired : harness->events()) {
            if (fired.name == "swipe") {
                directions.push_back(fired.args[0].asString());
            }
        }
        return directions;
    }
};

// A move to the right or downwards plays the next entry, to the left or upwards the one before
// (a downward move is the swipe "up"); past either end nothing changes and nothing counts.
TEST_F(Gestures, SwipesStepThroughTheListAndStopAtItsEnds) {
    struct Case {
        double dx, dy;
        const char* swipe;
        double track;
    };
    const Case cases[] = {
        {0.3, 0, "right", 2}, {0, -0.3, "up", 3},  {0.3, 0, "right", 3},
        {-0.3, 0, "left", 2}, {0, 0.3, "down", 1}, {0, 0.3, "down", 1},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        drag({0, 0}, {c.dx, c.dy});
        expected.push_back(c.swipe);
        EXPECT_EQ(swipes(), expected);
        EXPECT_EQ(track(), c.track) << c.swipe;
        EXPECT_EQ(heard.back().file,
                  "/music/" + std::to_string(static_cast<int>(c.track)) + ".wav");
    }
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_EQ(songsPlayed(), 5);
}

// A diagonal fires both swipes, the vertical first; each further 0.2 m of a gesture fires again.
TEST_F(Gestures, ADiagonalSwipesTwiceAndALongDragOncePerStretch) {
    drag({-0.6, 0.6}, {-0.3, 0.3}, 1);
    EXPECT_EQ(swipes(), (std::vector<std::string>{"up", "right"}));
    EXPECT_EQ(track(), 3);
    harness->forget();
    drag({0.6, 0}, {-0.6, 0}, 12);
    EXPECT_EQ(swipes(), (std::vector<std::string>{"left", "left", "left", "left"}));
    EXPECT_EQ(track(), 1);
    EXPECT_EQ(data("state").asString(), "release");
    EXPECT_TRUE(data("touch").isNil());
    EXPECT_EQ(harness->count("longpress"), 0) << "a swipe never becomes a long press";
}

// Held still for more than 0.2 s a press pauses, the next one resumes; a quick tap does nothing.
TEST_F(Gestures, ALongPressPausesAndResumesAndAQuickTapDoesNothing) {
    hold(0, 0, 0.1);
    EXPECT_TRUE(data("paused").isNil());
    EXPECT_TRUE(scope().isPlaying());
    EXPECT_EQ(harness->count("longpress"), 0);

    hold(0, 0, 0.4);
    EXPECT_EQ(harness->count("longpress"), 1);
    EXPECT_TRUE(isTrue(data("paused")));
    EXPECT_TRUE(scope().paused);
    EXPECT_FALSE(scope().isPlaying());
    ASSERT_TRUE(scope().status.has_value());
    EXPECT_EQ(*scope().status, " > Paused\n");
    EXPECT_EQ(scope().delay, 3600);
    const double at = scope().seconds;
    seconds(3);
    EXPECT_EQ(scope().seconds, at) << "the stream waits";
    EXPECT_EQ(heard.size(), 1u) << "no next track while paused";

    hold(0, 0, 1);
    EXPECT_EQ(harness->count("longpress"), 2) << "one long press per gesture";
    EXPECT_TRUE(data("paused").isNil());
    EXPECT_TRUE(scope().isPlaying());
    EXPECT_EQ(*scope().status, "");
    EXPECT_EQ(scope().delay, 5);
    seconds(0.5);
    EXPECT_GT(scope().seconds, at);
}

// A swipe while paused plays the new entry, but the pause holds: after it no next track follows
// until a long press clears it.
TEST_F(Gestures, ASwipeWhilePausedPlaysButNoNextTrackFollows) {
    hold(0, 0, 0.4);
    ASSERT_TRUE(isTrue(data("paused")));
    drag({0, 0}, {0.3, 0});
    EXPECT_EQ(track(), 2);
    EXPECT_TRUE(scope().isPlaying());
    EXPECT_TRUE(isTrue(data("paused")));
    seconds(22);
    EXPECT_FALSE(scope().isPlaying());
    EXPECT_EQ(track(), 2);
    hold(0, 0, 0.4);
    seconds(1.1);
    EXPECT_EQ(track(), 3);
}

// The stream pauses under the runner's pause menu and plays on when it closes (the scope resumes
// what the menu paused); a long-press pause outlasts the menu.
TEST_F(Gestures, ThePauseMenuHoldsTheStreamOnlyWhileItIsOpen) {
    harness->press(0, 0, 3);
    ASSERT_TRUE(harness->play().paused());
    EXPECT_FALSE(scope().isPlaying());
    harness->app.state.pop();
    frames(2);
    EXPECT_TRUE(scope().isPlaying());
    EXPECT_TRUE(data("paused").isNil());

    hold(0, 0, 0.4);
    harness->press(0, 0, 3);
    harness->app.state.pop();
    frames(2);
    EXPECT_FALSE(scope().isPlaying());
    EXPECT_TRUE(isTrue(data("paused")));
}

} // namespace

} // namespace marbellow::test
