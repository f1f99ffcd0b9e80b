// The shared event helpers, run by the handlers of a small level over level 1's world (its ball,
// plunger, revolute joints 19 and 2 and prismatic joints 20 and 21) in the level harness.

#include "core/level/game.hpp"
#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/triggers.hpp"
#include "obj/interactive/door.hpp"
#include "obj/interactive/plunger.hpp"
#include "support/level_harness.hpp"

#include <box2d/box2d.h>
#include <functional>
#include <gtest/gtest.h>

namespace marbellow {

namespace {

using b2d::JointType;

// The plunger's head as level 1's world places it.
constexpr double kHeadX = -2.1, kHeadY = -0.81;

// Starts a level "probe" over "1.ser" with the plunger, a timer "ping" at 1 s and the handlers.
void startProbe(LevelHarness& harness, EventTable events) {
    // The table is captured by value, so the definition can still be built after this function's
    // argument is gone.
    harness.runtime.levels.define("probe", [events] {
        auto def = std::make_shared<LevelDef>();
        def->data = lvl::rec({{"title", "probe"}, {"map", "1.ser"}, {"ball", 55}});
        def->obj = lvl::list({
            lvl::table(R"({type = "plunger", name = "plunger", bid = 100, hitmask = 17})", "probe"),
            kit::timer("ping", 1),
        });
        // This assignment replaces the whole event table, so it has to come before recordTouches
        // is given the definition.
        def->events = events;
        kit::recordTouches(*def);
        return def;
    });
    // Starting the level runs its "load" handler, so an error raised there leaves through
    // startProbe.
    harness.start("probe");
}

// Adapts a body that needs just the level to the event signature: the arguments are dropped and an
// empty value is returned. The body is copied into the result, but whatever it captured by
// reference must still exist when the event fires.
Event handler(std::function<void(Level&)> body) {
    return [body](Level& lvl, std::span<const Value>) {
        body(lvl);
        return Value();
    };
}

// The motor flag belongs to the concrete joint classes, so the type is tested before the cast.
// Whatever is not prismatic is cast to revolute, and the joint is used without a null check: pass
// the id of an existing joint of one of these two kinds.
bool motorOn(Level& lvl, double id) {
    b2Joint* joint = lvl.world->getJoint(id)->raw();
    if (joint->GetType() == e_prismaticJoint) {
        return static_cast<b2PrismaticJoint*>(joint)->IsMotorEnabled();
    }
    return static_cast<b2RevoluteJoint*>(joint)->IsMotorEnabled();
}

TEST(KitEvents, MotorsAndTheBallAreSwitchedByIdThroughTheLevelsWorld) {
    LevelHarness harness;
    startProbe(harness, {{"load", handler([](Level& lvl) {
                              kit::setMotors(lvl, JointType::Revolute, {19, 2}, true);
                              kit::setMotors(lvl, JointType::Prismatic, {20, 21}, true);
                              kit::setBallActive(lvl, false);
                          })},
                         {"ping", handler([](Level& lvl) {
                              // Naming joint 2 alone lets the test show that joint 19, switched on
                              // in the same call at load, keeps running.
                              kit::setMotors(lvl, JointType::Revolute, {2}, false);
                              kit::setBallActive(lvl, true);
                          })}});
    Level& lvl = harness.level();
    // No time has been run yet, so these states come from the "load" handler.
    EXPECT_TRUE(motorOn(lvl, 19) && motorOn(lvl, 2) && motorOn(lvl, 20) && motorOn(lvl, 21));
    EXPECT_FALSE(lvl.world->getBody(55)->raw()->IsEnabled());
    // The timer fires at 1 s, so 1.1 s takes the level just past the "ping" handler.
    harness.runFor(1.1);
    EXPECT_TRUE(motorOn(harness.level(), 19));
    EXPECT_FALSE(motorOn(harness.level(), 2));
    EXPECT_TRUE(harness.level().world->getBody(55)->raw()->IsEnabled());
}

TEST(KitEvents, AJointOfAnotherKindOrAMissingIdEndsTheGameNamingLevelAndId) {
    struct Case {
        JointType kind;
        double id;
        const char* message;
    };
    // Joint 19 exists but is revolute, while id 98 is not in the world at all. The two mistakes
    // have different messages, and both name the level and its map file.
    const Case cases[] = {
        {JointType::Prismatic, 19,
         "level probe (lvl/ser/1.ser): joint 19 is a revolute joint, not a prismatic joint"},
        {JointType::Revolute, 98, "level probe (lvl/ser/1.ser) has no joint 98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A failed start ends the level's loading, so each case gets a harness of its own.
        LevelHarness harness;
        try {
            startProbe(harness, {{"load", handler([&c](Level& lvl) {
                                      kit::setMotors(lvl, c.kind, {c.id}, true);
                                  })}});
            // Reached only when no error was thrown.
            ADD_FAILURE() << "the level loaded";
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(KitEvents, TipsAndTheLevelTimeReachTheRunner) {
    LevelHarness harness;
    double pinged = -1;
    startProbe(harness, {{"ping", handler([&pinged](Level& lvl) {
                              pinged = kit::levelTime(lvl);
                              kit::showTip(lvl, {5, "level1.goal", 13, 0, 0.1});
                              kit::hideTip(lvl, 2);
                          })}});
    harness.runFor(1.1);
    // Handlers run on simulation steps, so the time may be off by as much as one step of 1/60 s.
    EXPECT_NEAR(pinged, 1, 1.0 / 60);
    std::vector<std::vector<Value>> fired;
    // The harness records other events as well, so the two of interest are picked out in the order
    // they fired, with their arguments.
    for (const LevelHarness::Fired& event : harness.events()) {
        if (event.name == "showTip" || event.name == "hideTip") {
            fired.push_back(event.args);
        }
    }
    const std::vector<std::vector<Value>> expected = {{5, "level1.goal", 13, 0, 0.1}, {2}};
    EXPECT_EQ(fired, expected);
}

TEST(KitEvents, TouchesRecordTheirTimesAndTheIdleTimeCountsFromTheLatest) {
    LevelHarness harness;
    startProbe(harness, {});
    auto idle = [&harness] { return kit::idleTime(harness.level()); };
    harness.runFor(0.5);
    EXPECT_NEAR(idle(), 0.5, 0.02) << "without input it counts from the start";
    // The press comes at 0.5 s on the plunger's head. Half a second later the level time is 1, and
    // the idle time is 1 - 0.5 = 0.5.
    harness.press(kHeadX, kHeadY);
    harness.runFor(0.5);
    EXPECT_NEAR(*kit::numberAt(harness.level(), kit::key::lastpress), 0.5, 0.02);
    EXPECT_NEAR(idle(), 0.5, 0.02) << "while held it counts from the press";
    harness.release(kHeadX, kHeadY);
    // The release came at 1 s, so at 1.25 s the idle time is 0.25. Counted from the press it would
    // be 0.75.
    harness.runFor(0.25);
    // The optional is dereferenced directly, which needs a release to have been recorded first.
    EXPECT_NEAR(*kit::numberAt(harness.level(), kit::key::lastrelease), 1, 0.02);
    EXPECT_NEAR(idle(), 0.25, 0.02) << "after the release it counts from the release";
}

TEST(KitEvents, NamedObjectsOfAnotherClassOrMissingEndTheGameNamingThem) {
    LevelHarness harness;
    startProbe(harness, {});
    const Level& lvl = harness.level();
    EXPECT_EQ(kit::object<obj::Plunger>(lvl, "plunger").state, kit::state::idle);
    // The lookups are wrapped in functions so that they throw inside the try block below and not
    // while this list is built. A misspelt name and a right name with the wrong class give the
    // same form of message, which names the class asked for.
    for (const auto& [call, message] : {std::pair<std::function<void()>, const char*>{
                                            [&lvl] { kit::object<obj::Plunger>(lvl, "plungr"); },
                                            "level probe has no plunger named \"plungr\""},
                                        {[&lvl] { kit::object<obj::Door>(lvl, "plunger"); },
                                         "level probe has no door named \"plunger\""}}) {
        try {
            call();
            ADD_FAILURE() << message;
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

} // namespace

} // namespace marbellow
