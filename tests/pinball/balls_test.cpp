// The balls: the gate releases the reserve one ball at a time, lost balls bring the next, the last
// one ends the game, and extra balls go back above the gate.

#include "lvl/builder.hpp"
#include "table_fixture.hpp"

#include <cmath>

namespace pinball_test {
namespace {

// Where the balls held in reserve rest, across the table.
constexpr double kShelfX = 1.41;

TEST_F(TableTest, TheGateReleasesTheLastReserveBallFirstAndHoldsTheOthersOnTheirShelves) {
    harness->runFor(1);
    EXPECT_EQ(data("ball"), Value(5558)) << "the first ball of every game";
    // The reserve is released from its end: with 5558 gone, 5557 is next and 5556 the last.
    EXPECT_EQ(reserve(), (std::vector<double>{5556, 5557}));
    EXPECT_EQ(sounds("hatch"), 1);
    harness->runFor(3);
    EXPECT_LT(body(5558).GetPosition().y, -1.2) << "down the feed onto the plunger";
    EXPECT_GT(body(5558).GetPosition().x, 0.96);
    EXPECT_LT(body(5558).GetPosition().x, 1.1);
    // The next ball out lies at the gate's height and the one after it 0.3 lower.
    for (const auto& [id, height] : {std::pair{5557.0, 0.0}, {5556.0, -0.3}}) {
        EXPECT_NEAR(body(id).GetPosition().x, kShelfX, 0.02) << id;
        EXPECT_NEAR(body(id).GetPosition().y, height, 0.02) << id;
    }
    EXPECT_NEAR(body(11).GetPosition().y, 0, 0.02) << "the gate stopped below its target";
    EXPECT_FALSE(body(5555).IsEnabled()) << "5555 waits, inactive, as an extra ball";
}

TEST_F(TableTest, ALostBallBringsTheNextAndTheLastOneEndsTheGameOneAndAHalfSecondsLater) {
    harness->runFor(2.5);
    for (double next : {5557.0, 5556.0}) {
        // Read from the level, as the ball in play changes with each pass: 5558 first, then 5557.
        const double lost = data("ball").asNumber();
        // Puts the ball so far down that the next frame counts it as lost.
        place(lost, 0, -2.6);
        harness->frame();
        EXPECT_FALSE(body(lost).IsEnabled());
        // The count runs over the whole game, so the second loss makes it 2.
        EXPECT_EQ(sounds("error"), next == 5557 ? 1 : 2);
        harness->runFor(harness->levelTime() + 1.5);
        EXPECT_EQ(data("ball"), Value(next)) << "the gate released the next ball";
        harness->runFor(harness->levelTime() + 2);
        EXPECT_LT(body(next).GetPosition().y, -1.2) << "on the plunger";
    }
    // With nothing left in reserve, losing 5556 has to end the game, which sounds "mistake" where
    // the earlier losses sounded "error".
    EXPECT_TRUE(reserve().empty());
    place(5556, 0, -2.6);
    harness->frame();
    const double lostAt = harness->levelTime();
    EXPECT_EQ(sounds("mistake"), 1);
    EXPECT_TRUE(data("ball").isNil());
    // Only the address is kept, to tell the restarted level from this one.
    const Level* game = &level();
    // Stops at the frame that reports the loss, while the level's clock is still the old one. The
    // limit of 3 s turns a missing event into a failure rather than an endless loop.
    while (harness->count("lose") == 0 && harness->levelTime() < lostAt + 3) {
        harness->frame();
    }
    ASSERT_EQ(harness->count("lose"), 1);
    EXPECT_NEAR(harness->levelTime() - lostAt, 1.5, 0.05);
    EXPECT_TRUE(isTrue(data("over")));
    harness->frame();
    EXPECT_NE(&level(), game) << "the next step restarted the scene";
    EXPECT_EQ(harness->title(), "pinball");
    harness->runFor(1);
    EXPECT_EQ(data("ball"), Value(5558)) << "a fresh game";
    EXPECT_EQ(reserve(), (std::vector<double>{5556, 5557}));
    EXPECT_FALSE(isTrue(data("over")));
}

TEST_F(TableTest, AnExtraBallWaitsAboveTheGateAndIsReleasedNext) {
    harness->runFor(2.5);
    level().event("extra");
    EXPECT_EQ(harness->count("skyflash"), 1);
    // An extra ball joins at the end of the list, the end the gate releases from.
    EXPECT_EQ(reserve(), (std::vector<double>{5556, 5557, 5555})) << "5555 first";
    EXPECT_TRUE(body(5555).IsEnabled());
    EXPECT_NEAR(body(11).GetPosition().y, 0.3, 1e-4);
    // The ball is set level with the raised gate, 0.3 above the shelf of 5557.
    EXPECT_NEAR(body(5555).GetPosition().y, 0.3, 1e-4);
    EXPECT_NEAR(body(5555).GetPosition().x, 1.45, 1e-4);
    // The tip must be the last event raised by the extra ball.
    const auto& shown = harness->events().back();
    ASSERT_EQ(shown.name, "showTip");
    EXPECT_EQ(shown.args, (std::vector<Value>{3, "pinball.extra", 5555, 0, -0.1}));

    // The lost ball in play goes back as the next extra ball; it is released before the rest.
    const double lost = data("ball").asNumber();
    place(lost, 0, -2.6);
    harness->frame();
    // 5558 is lost now, but the gate hasn't released the next ball yet, so three still wait and
    // the list stays as it was.
    level().event("extra");
    EXPECT_EQ(reserve(), (std::vector<double>{5556, 5557, 5555})) << "three wait: refused";
    harness->runFor(harness->levelTime() + 2);
    EXPECT_EQ(data("ball"), Value(5555));
    EXPECT_EQ(reserve(), (std::vector<double>{5556, 5557}));
    harness->runFor(harness->levelTime() + 2);
    EXPECT_LT(body(5555).GetPosition().y, -1.2) << "on the plunger";
    EXPECT_NEAR(body(5557).GetPosition().y, 0.0, 0.02) << "still held";

    // Now both 5558 and 5555 are lost and two balls wait, so there is room for one; the higher
    // number, 5558, is taken.
    place(5555, 0, -2.6);
    harness->frame();
    level().event("extra");
    EXPECT_EQ(reserve(), (std::vector<double>{5556, 5557, 5558})) << "the highest lost ball";
    EXPECT_TRUE(body(5558).IsEnabled());
    EXPECT_NEAR(body(5558).GetPosition().x, 1.45, 1e-4) << "a lost ball is reused";
}

TEST_F(TableTest, AFourthReserveBallIsRefusedWithoutTouchingTheGateOrTheSky) {
    // Fills the reserve to three by hand, without playing up to it.
    level().data->set("lives", lvl::list({5556, 5557, 5558}));
    // A copy, so it keeps the height from before the event. No frame runs in between, so the
    // heights can be compared exactly.
    const b2Vec2 gate = body(11).GetPosition();
    level().event("extra");
    EXPECT_EQ(harness->count("skyflash"), 0);
    EXPECT_EQ(reserve(), (std::vector<double>{5556, 5557, 5558}));
    EXPECT_EQ(body(11).GetPosition().y, gate.y);
    EXPECT_FALSE(body(5555).IsEnabled());
}

} // namespace
} // namespace pinball_test
