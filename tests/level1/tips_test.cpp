// The opening message and the coaching tips of level 1.

#include "support/level1_fixture.hpp"

#include <algorithm>

namespace level1_test {
namespace {

using Keys = std::vector<std::string>;

TEST_F(Level1Test, CoachingTipsFollowThePlungerAndTheIdleTime) {
    struct Case {
        const char* name;
        std::vector<Action> script;
        double until;
        Keys keys;
    };
    const double x = -2.1, y = -0.81;
    const std::vector<Case> cases = {
        {"no input: the plunger tip from 5 s on, again each time it runs out",
         {},
         10.5,
         {"level1.goal", "level1.plunger", "level1.plunger"}},
        {"dragging part way: drag",
         {{Action::press, 4, x, y}, {Action::move, 4.1, x, -0.9}},
         7,
         {"level1.goal", "level1.drag"}},
        {"dragging all the way: release",
         {{Action::press, 4, x, y}, {Action::move, 4.1, x, -1.11}},
         7,
         {"level1.goal", "level1.release"}},
        {"a short press: press tip 1.5 s after the release",
         {{Action::press, 4.8, x, y}, {Action::release, 4.9, x, y}},
         6.5,
         {"level1.goal", "level1.press"}},
        {"released within 1.5 s: no tip until 1.5 s after",
         {{Action::press, 4.8, x, y}, {Action::release, 4.9, x, y}},
         6.35,
         {"level1.goal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        open(600, 400);
        load();
        runUntil(c.until, c.script);
        EXPECT_EQ(shownKeys(), c.keys);
    }
}

TEST_F(Level1Test, TipsPointAtTheirBodies) {
    load();
    runUntil(5.5);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].seconds, 5);
    EXPECT_EQ(shown[0].bid, 13);
    EXPECT_EQ(shown[0].oy, 0.1);
    EXPECT_EQ(shown[1].seconds, 3);
    EXPECT_EQ(shown[1].bid, 101);
    EXPECT_EQ(shown[1].ox, 0.25);
    EXPECT_EQ(shown[1].oy, 0.2);
}

TEST_F(Level1Test, CoachingStopsOnceTheBallPassedBody12) {
    load();
    const double x = -2.1;
    const std::vector<Action> launch = {{Action::press, 3.5, x, -0.81},
                                        {Action::move, 3.6, x, -0.98},
                                        {Action::release, 5.0, x, -0.98}};
    while (!truthy(lvl->data->get("attempt")) && time() < 20) {
        runUntil(time() + dt, launch);
    }
    ASSERT_TRUE(isTrue(lvl->data->get("attempt")));
    const std::size_t before = shown.size();
    runUntil(40, launch);
    for (std::size_t i = before; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].key, "level1.hint") << "at " << shown[i].step;
    }
    EXPECT_LE(shown.size(), before + 1);
}

TEST_F(Level1Test, OpeningMessageWithHintsOff) {
    load(false);
    runUntil(12);
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].first == "Press H for advice" ||
                alerts[0].first == "Press SEARCH for advice")
        << alerts[0].first;
    EXPECT_EQ(alerts[0].second, 5);

    TearDown();
    open(600, 400);
    mobile = true;
    load(false);
    EXPECT_TRUE(alerts.empty()) << "none on a mobile system";

    TearDown();
    open(600, 400);
    mobile = false;
    bindings.clear();
    load(false);
    EXPECT_TRUE(alerts.empty()) << "no key bound to hint";
}

} // namespace
} // namespace level1_test
