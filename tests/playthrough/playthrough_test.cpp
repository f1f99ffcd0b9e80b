// The playthrough driver on a one-body level: script times count seconds of play across a
// restart, and a release without a point lets go where the pointer last was.

#include "support/playthrough.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

TEST(Playthrough, ScriptTimesCountPlayAcrossARestart) {
    LevelHarness harness;
    harness.defineStandIn("flat");
    harness.start("flat");
    const Level* first = nullptr;
    playScript(harness, parseInputScript("0 move 0 0"), 0.01);
    first = &harness.level();
    const Outcome outcome = playScript(harness, parseInputScript("1 key r\n1.5 move 0.5 0"), 2,
                                       {{0.5, 1.25, 1.75}, [&](double t, const auto&) {
                                            EXPECT_EQ(&harness.level() != first, t > 1) << t;
                                        }});
    EXPECT_NE(&harness.level(), first) << "the key restarted the level";
    EXPECT_NEAR(harness.levelTime(), 1, 0.02) << "one second before the restart, one after";
    EXPECT_EQ(outcome, Outcome{});
}

TEST(Playthrough, AReleaseWithoutAPointLetsGoWhereThePointerWas) {
    LevelHarness harness;
    harness.defineStandIn("flat");
    harness.start("flat");
    std::vector<std::pair<double, double>> released;
    harness.level().events["release"] = [&](Level&, std::span<const Value> args) {
        released.emplace_back(args[1].asNumber(), args[2].asNumber());
        return Value();
    };
    playScript(harness, parseInputScript("0.1 press 0.5 0.25\n0.2 move 1 -0.5\n0.3 release"), 0.5);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_NEAR(released[0].first, 1, 1e-3);
    EXPECT_NEAR(released[0].second, -0.5, 1e-3);
}

} // namespace
} // namespace marbellow
