/*
 * Pins down when obj::Trigger calls its event, by driving the mech level step by step and
 * comparing the logged step numbers. Contact tests put ball 55 into or out of the sensor square
 * before a step; timer tests use a trigger without a body and just let time run. At 60 steps a
 * second, a delay of 0.5 s is 30 steps. The other tests cover parameters, target lists, bad data,
 * and bodies or levels destroyed while a trigger is live.
 */
#include "obj/mechanics/trigger.hpp"
#include "support/harness.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow::test {
namespace {

// A body trigger on the sensor square (body 2) plus one object the level needs anyway.
TablePtr sensorTrigger(double delay, bool continuous, Value tid = 55) {
    // tid takes one id or a list of ids. func has to match a name in load's record list, or the
    // firing is not logged.
    return list({rec({{"type", "trigger"},
                      {"bid", 2},
                      {"tid", tid},
                      {"func", "hit"},
                      {"delay", delay},
                      {"continuous", continuous},
                      {"params", list({7, "seven"})},
                      {"name", "sensor"}})});
}

// Before step i the ball is in the sensor when pattern[i-1] is 'T', else far off; the run goes on
// for `steps` steps.
std::vector<int> firingSteps(Harness& h, const std::string& pattern, int steps) {
    for (int i = 1; i <= steps; ++i) {
        // The size test comes first so the index stays within the pattern; once the pattern runs
        // out, the ball stays away.
        const bool in = i <= static_cast<int>(pattern.size()) && pattern[i - 1] == 'T';
        h.place(55, in ? 0 : 5, in ? 0 : 5);
        h.step();
    }
    std::vector<int> out;
    for (const Fired& f : h.fired) {
        if (f.name == "hit") {
            out.push_back(f.step);
        }
    }
    return out;
}

struct ContactCase {
    const char* what;
    bool continuous;
    double delay;
    std::string pattern;
    int steps;
    std::vector<int> fires;
};

class TriggerContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(TriggerContact, FiresAtTheExpectedSteps) {
    const ContactCase& c = GetParam();
    Harness h;
    h.load(sensorTrigger(c.delay, c.continuous), false, {"hit"});
    EXPECT_EQ(firingSteps(h, c.pattern, c.steps), c.fires) << c.what;
}

const std::string kLong(100, 'T');

// Without continuous, the touching step itself counts, so 1 s from step 1 ends at step 60. The
// continuous cases measure from the start of the touch: 0.5 s gives 1 + 30 = 31; with a gap at
// step 21 the touch restarts at 22 and fires at 22 + 30 = 52; 6 s gives 1 + 360 = 361.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TriggerContact,
    ::testing::Values(
        ContactCase{"delay 0 fires at the touch's first step", false, 0, "T", 5, {1}},
        ContactCase{"a resting ball fires once", false, 0, kLong, 100, {1}},
        ContactCase{"one step off re-arms", false, 0, "TTT.TT", 6, {1, 5}},
        ContactCase{"a one-step touch still fires after the delay", false, 1, "T", 200, {60}},
        ContactCase{"continuous: an unbroken touch", true, 0.5, kLong, 100, {31}},
        ContactCase{"continuous: a break restarts the count",
                    true,
                    0.5,
                    std::string(20, 'T') + "." + std::string(60, 'T'),
                    81,
                    {52}},
        ContactCase{"continuous: a touch shorter than the delay", true, 0.1, "TTT", 30, {}},
        ContactCase{
            "continuous: a long rest fires once", true, 6, std::string(800, 'T'), 800, {361}}));

TEST(Trigger, PassesItsParamsInOrder) {
    Harness h;
    h.load(sensorTrigger(0, false), false, {"hit"});
    firingSteps(h, "T", 1);
    ASSERT_EQ(h.fired.size(), 1u);
    EXPECT_EQ(h.fired[0].args, (std::vector<Value>{7, "seven"}));
}

TEST(Trigger, AnyBodyOfTheTargetListKeepsTheCountGoing) {
    Harness h;
    h.load(sensorTrigger(0.5, true, list({55, 56})), false, {"hit"});
    // Ball 56 arrives on the step ball 55 leaves, so the sensor is not empty at the handover and
    // the count runs on from step 1 to 1 + 30 = 31.
    for (int i = 1; i <= 40; ++i) {
        h.place(55, i <= 10 ? 0 : 5, i <= 10 ? 0 : 5);
        h.place(56, i > 10 ? 0.2 : -5, i > 10 ? 0 : 5);
        h.step();
    }
    ASSERT_EQ(h.countFired("hit"), 1);
    EXPECT_EQ(h.fired[0].step, 31);
}

TEST(Trigger, RaisingTheDelayWhileCountingWaitsForTheNewDelay) {
    Harness h;
    h.load(sensorTrigger(1, false), false, {"hit"});
    firingSteps(h, "T", 30);
    auto* trigger = dynamic_cast<obj::Trigger*>(h.lvl->object("sensor"));
    ASSERT_NE(trigger, nullptr);
    trigger->delay = 35;
    // 30 + 2060 = 2090 steps is still short of 35 * 60 = 2100, and twenty more reach 2110. The old
    // delay of 1 s would have fired long before.
    h.step(35 * 60 - 40);
    EXPECT_EQ(h.countFired("hit"), 0);
    h.step(20);
    EXPECT_EQ(h.countFired("hit"), 1);
}

struct TimerCase {
    double delay;
    bool continuous;
    std::vector<int> fires; // within the first 200 steps
};

class TriggerTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TriggerTimer, FiresWhenTheCountReachesTheDelay) {
    const TimerCase& c = GetParam();
    Harness h;
    h.load(list({rec({{"type", "trigger"},
                      {"func", "tick"},
                      {"delay", c.delay},
                      {"continuous", c.continuous}})}),
           false, {"tick"});
    h.step(200);
    std::vector<int> steps;
    for (const Fired& f : h.fired) {
        steps.push_back(f.step);
    }
    if (c.continuous) {
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), c.fires.front());
        // Once the delay is reached, a continuous timer fires on every step: for 0.25 s that is
        // steps 15 to 200, or 186 firings.
        EXPECT_EQ(steps.size(), static_cast<std::size_t>(200 - c.fires.front() + 1));
    } else {
        EXPECT_EQ(steps, c.fires);
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, TriggerTimer,
                         ::testing::Values(TimerCase{0, false, {}}, TimerCase{0.25, false, {15}},
                                           TimerCase{2.5, false, {150}}, TimerCase{0, true, {1}},
                                           TimerCase{0.25, true, {15}}));

TEST(Trigger, DataErrorsEndTheGame) {
    Harness h;
    try {
        // Body 999 does not exist either, yet the message is about func, so the missing function
        // has to be reported first.
        h.load(list({rec({{"type", "trigger"}, {"bid", 999}})}));
        FAIL() << "loaded a trigger without func";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "function is nil in trigger");
    }
    Harness other;
    try {
        other.load(
            list({rec({{"type", "trigger"}, {"bid", 2}, {"func", "x"}, {"tid", list({55, 77})}})}));
        FAIL() << "loaded a trigger with a missing target";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "target is nil in trigger: level mech (lvl/ser/mech.ser) has no "
                               "body 77");
    }
}

TEST(Trigger, AHandlerThatEndsTheLevelLeavesTheTriggerAlone) {
    Harness h;
    h.load(sensorTrigger(0, false));
    // The level is unloaded from inside the trigger's own call. h.lvl still holds it afterwards,
    // so destroyed() can be read before garbage is collected.
    h.lvl->events["hit"] = [&h](Level&, std::span<const Value>) -> Value {
        h.game.unload(h.lvl);
        return {};
    };
    h.place(55, 0, 0);
    h.game.update(*h.lvl, Harness::dt);
    EXPECT_TRUE(h.lvl->destroyed());
    h.game.collectGarbage();
}

TEST(Trigger, GoesQuietWhenItsBodyOrATargetIsDestroyed) {
    Harness h;
    // The first trigger loses one of its two targets and the second keeps its only one, so ball 56
    // alone has to fire both in the same step.
    h.load(list({rec({{"type", "trigger"}, {"bid", 2}, {"func", "hit"}, {"tid", list({55, 56})}}),
                 rec({{"type", "trigger"}, {"bid", 2}, {"func", "hit"}, {"tid", 56}})}),
           false, {"hit"});
    h.lvl->world->destroyBody(h.bodyOf(55));
    h.place(56, 0, 0);
    h.step();
    EXPECT_EQ(h.countFired("hit"), 2) << "a destroyed target no longer counts, the others do";
    h.lvl->world->destroyBody(h.bodyOf(2));
    EXPECT_NO_THROW(h.step(3));
    EXPECT_EQ(h.countFired("hit"), 2);
}

} // namespace
} // namespace marbellow::test
