/*
 * Checks how a level runs its coroutines: when a sleeping one wakes, what a yield returns, how a
 * finished or failed one leaves, and what happens when the level is unloaded during a step. Most
 * tests use a bare level and call `resumeRoutines` directly, so nothing but the routine under test
 * runs. The coroutines write into counters and lists owned by the test and taken by reference,
 * which must therefore outlive them.
 */
#include "core/level/level.hpp"
#include "runtime/support/harness.hpp"
#include "support/console_capture.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow::test {
namespace {

// A bare level (no default routines) and a list of the steps at which a routine ran.
struct Scheduler {
    // The level comes from the harness's game, so `h` has to stay declared before `lvl`: members
    // are built in that order.
    Scheduler() : lvl(h.game->newLevel()) {}
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the resume, so a routine's first run is recorded as step 1.
            ++step;
            lvl->resumeRoutines(1.0 / 60);
        }
    }
    Harness h;
    LevelPtr lvl;
    int step = 0;
    std::vector<int> ran;
};

// The scheduler is held by reference, while `seconds` is copied into the coroutine and survives
// the call that made it.
Routine sleeper(Scheduler& s, double seconds) {
    for (;;) {
        s.ran.push_back(s.step);
        co_yield seconds;
    }
}

TEST(Scheduler, SleepsEndWithoutCarryOver) {
    struct Case {
        double seconds;
        int next; // the step after the yield's step at which the routine runs again
    };
    // With exact sums, 1 s and 0.5 s would take 60 and 30 steps, or 61 and 31. Rounding in
    // repeated sums of 1/60 gives 60 and 31. A sleep of 0 still waits for the next step.
    for (const Case& c : {Case{1, 60}, Case{0.5, 31}, Case{0, 1}}) {
        Scheduler s;
        s.lvl->addRoutine("r", [&](Level&, double) { return sleeper(s, c.seconds); });
        // Just enough steps for three runs: with a gap of 31, they fall on steps 1, 32 and 63.
        // Equal gaps show that time overslept is not taken off the next sleep.
        s.steps(1 + 2 * c.next);
        ASSERT_GE(s.ran.size(), 3u) << c.seconds;
        EXPECT_EQ(s.ran[0], 1) << c.seconds;
        EXPECT_EQ(s.ran[1] - s.ran[0], c.next) << c.seconds;
        EXPECT_EQ(s.ran[2] - s.ran[1], c.next) << c.seconds;
    }
}

Routine echo(std::vector<double>& got, Level& lvl, double dt) {
    got.push_back(dt);
    got.push_back(lvl.data ? 1 : 0);
    for (;;) {
        // The value of the yield is the length of the step that resumes the routine, not of the
        // one that suspended it.
        got.push_back(co_yield 0);
    }
}

TEST(Scheduler, TheYieldGivesBackTheStepLength) {
    Scheduler s;
    std::vector<double> got;
    // Adding a routine does not start it. The function is called at the first resume, which is how
    // it can receive 0.25 as its step length.
    s.lvl->addRoutine("r", [&](Level& lvl, double dt) { return echo(got, lvl, dt); });
    s.lvl->resumeRoutines(0.25);
    s.lvl->resumeRoutines(0.5);
    EXPECT_EQ(got, (std::vector<double>{0.25, 1, 0.5}));
}

Routine finishes() {
    // Makes this a coroutine; it ends on its first resume without ever yielding.
    co_return;
}
Routine fails(int& steps) {
    // Counts starts and not resumes, so it would reach 2 if a failed routine were started again.
    ++steps;
    co_yield 0;
    throw GameError("bad gear");
}

TEST(Scheduler, FinishedAndFailedRoutinesLeaveWithTheirLine) {
    Scheduler s;
    ConsoleCapture console;
    int steps = 0;
    s.lvl->addRoutine("quick", [](Level&, double) { return finishes(); });
    s.lvl->addRoutine("broken", [&](Level&, double) { return fails(steps); });
    s.steps(1);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"coroutine: quick (finished)"}));
    EXPECT_EQ(s.lvl->co.count("quick"), 0u);
    // The second run throws. The error becomes a console line, does not leave `resumeRoutines`,
    // and the routine is dropped.
    s.steps(3);
    EXPECT_EQ(console.lines().back(), "coroutine: broken (bad gear)");
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(s.lvl->co.empty());
}

Routine counter(int& n) {
    for (;;) {
        ++n;
        co_yield 0;
    }
}

Routine changesLevel(Scheduler& s, LevelPtr& current) {
    s.ran.push_back(s.step);
    LevelPtr next = s.h.load(s.h.def(rec({}, {rec({{"type", "probe"}})})));
    // The running routine belongs to the level being unloaded, so its frame must last until the
    // yield below suspends it.
    s.h.game->unload(current);
    current = next;
    co_yield 0;
    ADD_FAILURE() << "resumed after its level was unloaded";
}

TEST(Scheduler, ARoutineThatUnloadsItsLevelEndsTheWalk) {
    Scheduler s;
    LevelPtr current = s.lvl;
    int others = 0;
    // Names order the walk: "a" runs first and tears the level down under "b".
    s.lvl->addRoutine("a", [&](Level&, double) { return changesLevel(s, current); });
    s.lvl->addRoutine("b", [&](Level&, double) {
        ++others;
        return finishes();
    });
    Level* old = s.lvl.get();
    // From here `current` is the last reference held by the test, and the routine replaces it. The
    // game keeps the old level until `collectGarbage`, which is why `old` can still be read before
    // that call.
    s.lvl.reset();
    old->resumeRoutines(1.0 / 60);
    EXPECT_EQ(others, 0);
    EXPECT_TRUE(old->destroyed());
    EXPECT_NE(current.get(), old);
    s.h.game->collectGarbage();
    s.h.step(current);
}

TEST(Scheduler, ALevelCompletedByAnObjectSkipsEventAndRoutinesThatStep) {
    Harness h;
    LevelDefPtr def = h.def(rec({}, {rec({{"type", "probe"}, {"name", "t"}})}));
    int updates = 0, resumed = 0;
    def->events["update"] = [&](Level&, std::span<const Value>) {
        ++updates;
        return Value();
    };
    def->co["extra"] = [&](Level&, double) { return counter(resumed); };
    LevelPtr lvl = h.load(def);
    // An ordinary step first, to show that the event and the routine do run. Otherwise counts that
    // stay unchanged would prove nothing.
    h.step(lvl);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(resumed, 1);

    static_cast<Probe&>(*lvl->object("t")).onUpdate = [&](Probe&) {
        LevelPtr next = h.load(h.def(rec({{"type", "probe"}}, {28})));
        h.game->unload(lvl);
    };
    h.step(lvl);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(resumed, 1);
    h.game->collectGarbage();
}

} // namespace
} // namespace marbellow::test
