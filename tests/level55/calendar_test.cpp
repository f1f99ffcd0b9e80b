// Level 55's calendar test at load, read from the local date the game's clock gives: the days
// that unlock it (the basket freed, the exit's wait raised to 35 s) and those that do not, a
// date that turns while the level runs, and the tip shown at every load either way.

#include "level55_routes.hpp"
#include "lvl/kit/events.hpp"
#include "obj/mechanics/trigger.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace level55_test {
namespace {

using namespace marbellow;

// A date and whether a load on it must unlock the level. The year is fixed by CalendarClock, so
// only month and day vary.
struct Day {
    int month;
    int day;
    bool unlocked;
};

// Each window's edges and the days just outside them, and the same days in other months.
const Day kDays[] = {
    {3, 18, false},  {3, 19, true},   {3, 20, true},   {3, 21, true},   {3, 22, false},
    {6, 19, false},  {6, 20, true},   {6, 21, true},   {6, 22, true},   {6, 23, false},
    {9, 21, false},  {9, 22, true},   {9, 23, true},   {9, 24, true},   {9, 25, false},
    {12, 19, false}, {12, 20, true},  {12, 22, true},  {12, 23, false}, {12, 25, false},
    {1, 20, false},  {2, 21, false},  {4, 19, false},  {5, 21, false},  {7, 22, false},
    {8, 21, false},  {10, 23, false}, {11, 21, false},
};

// The three effects of an unlocking day held as one value, so that a comparison catches a level
// that is only partly unlocked.
struct Unlocked {
    bool flag = false;
    bool basketFree = false;
    double exitDelay = 0;
    // Compares the delay exactly, which works because 5 and 35 have exact floating-point values.
    bool operator==(const Unlocked&) const = default;
    // GoogleTest prints values through this operator, so a failed comparison names all three
    // effects instead of showing raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Unlocked& u) {
        return out << "{unlock " << u.flag << ", basket free " << u.basketFree << ", exit delay "
                   << u.exitDelay << "}";
    }
};

// Reads the loaded level, not the date: the `unlock` flag, whether body 3, the basket, is dynamic
// and so able to move, and the current delay of the trigger named "complete".
Unlocked stateOf(const Level& lvl) {
    return {kit::isSet(lvl, "unlock"), checked::body(lvl, 3)->raw()->GetType() == b2_dynamicBody,
            kit::object<obj::Trigger>(lvl, "complete").delay};
}

std::vector<LevelHarness::Fired> fired(const LevelHarness& harness, const std::string& name) {
    std::vector<LevelHarness::Fired> found;
    for (const LevelHarness::Fired& f : harness.events()) {
        if (f.name == name) {
            found.push_back(f);
        }
    }
    return found;
}

// The arguments of the one request: 5 s on screen, the text's key, body 4 as anchor and the offset
// from it.
const std::vector<Value> kTip = {Value(5), Value("level55.hint"), Value(4), Value(0), Value(0.2)};

TEST(Level55Calendar, TheSolsticesAndEquinoxesUnlockTheLevelAndNoOtherDay) {
    // The harness is given only a pointer to the clock, so the clock is declared first and is
    // destroyed after the harness.
    CalendarClock clock(1, 1);
    LevelHarness::Config config{320, 180};
    config.clock = &clock;
    LevelHarness harness(config);
    harness.start("55");
    for (const Day& day : kDays) {
        SCOPED_TRACE(std::to_string(day.day) + "/" + std::to_string(day.month));
        // The date has to be set before the load that reads it. The hour defaults to noon, which
        // keeps every day in the table clear of midnight.
        clock.setDate(day.month, day.day);
        harness.load("55");
        harness.forget();
        harness.frame();
        const Unlocked expected =
            day.unlocked ? Unlocked{true, true, 35} : Unlocked{false, false, 5};
        EXPECT_EQ(stateOf(harness.level()), expected);
    }
}

TEST(Level55Calendar, TheTipShowsAtEveryLoadLockedOrNot) {
    CalendarClock clock(6, 21);
    LevelHarness::Config config{640, 360};
    config.clock = &clock;
    LevelHarness harness(config);
    harness.start("55");
    for (auto [month, day] : {std::pair{6, 21}, {6, 23}}) {
        SCOPED_TRACE(month * 100 + day);
        clock.setDate(month, day);
        // Called before the load, so that a request made while loading is counted as well.
        harness.forget();
        harness.load("55");
        harness.runFor(1);
        const auto requests = fired(harness, "showTip");
        // Exactly one request per load, in contrast to the tips of levels 4 and 5, which are
        // requested on every step. The assertion also guards requests[0].
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].args, kTip);
        EXPECT_EQ(harness.tips(), std::vector<std::string>{"To everything there is a season"});
        EXPECT_TRUE(harness.balloonPoint());
    }
}

TEST(Level55Calendar, NoTipWhileHintsAreOff) {
    CalendarClock clock(3, 20);
    LevelHarness::Config config{320, 180};
    config.clock = &clock;
    LevelHarness harness(config);
    harness.record().set("hints", false);
    harness.start("55");
    // Longer than the 5 s the tip would last, so a late one would be caught too.
    harness.runFor(6);
    EXPECT_TRUE(harness.tips().empty());
    // Turning hints off must silence the tip only; the calendar still unlocks the level.
    EXPECT_TRUE(kit::isSet(harness.level(), "unlock"));
}

TEST(Level55Calendar, ADayThatBeginsWhileTheLevelRunsCountsFromTheNextLoad) {
    CalendarClock clock(3, 18);
    clock.setDate(3, 18, 23, 59);
    LevelHarness::Config config{320, 180};
    config.clock = &clock;
    LevelHarness harness(config);
    harness.start("55");
    harness.frame();
    // Two minutes later by the calendar, but across midnight from a locked day into an unlocking
    // one. Only the reload further down may take notice.
    clock.setDate(3, 19, 0, 1);
    harness.runFor(2);
    EXPECT_EQ(stateOf(harness.level()), (Unlocked{false, false, 5})) << "still the 18th's load";
    harness.load("55");
    harness.frame();
    EXPECT_EQ(stateOf(harness.level()), (Unlocked{true, true, 35}));
}

TEST(Level55Calendar, TheFreedBasketSwingsAndTheHeldOneStaysPut) {
    // 21 June lies inside its window and 23 June is the first day after it, so the two runs differ
    // in nothing but the date.
    for (auto [day, swings] : {std::pair{21, true}, {23, false}}) {
        SCOPED_TRACE(day);
        CalendarClock clock(6, day);
        LevelHarness::Config config{320, 180};
        config.clock = &clock;
        LevelHarness harness(config);
        harness.start("55");
        harness.frame();
        const b2Body* basket = checked::body(harness.level(), 3)->raw();
        // A copy, so it keeps the starting place while the body moves on. The level is not
        // reloaded in between, which keeps the basket pointer usable.
        const b2Vec2 start = basket->GetPosition();
        harness.runFor(1);
        const double moved = (basket->GetPosition() - start).Length();
        if (swings) {
            EXPECT_GT(moved, 0.05);
        } else {
            // Exact zero is intended: a held basket is not a dynamic body, so gravity does not
            // move it even slightly.
            EXPECT_EQ(moved, 0);
        }
    }
}

} // namespace
} // namespace level55_test
