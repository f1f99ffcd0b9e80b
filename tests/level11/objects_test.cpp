// Level 11's objects as the loaded level holds them: the machine, its triggers and motors with
// their bodies, joints and settings in definition order, then the layers in drawing order; and
// no tip asked for along a whole route.

#include "core/level/level.hpp"
#include "level11_routes.hpp"
#include "obj/interactive/interactive.hpp"
#include "obj/mechanics/trigger.hpp"
#include "obj/visual/image.hpp"
#include "support/playthrough.hpp"
#include "utils/pure/literal.hpp"

#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace level11_test {
namespace {

using namespace marbellow;
using literal::formatValue;

// A key that is not set gives an empty string, so it vanishes from the row instead of showing as
// nil. The leading space lets the callers join fields without separators.
std::string field(const obj::Base& object, const char* key) {
    const Value value = object.key(key);
    return value.isNil() ? std::string() : std::string(" ") + key + " " + formatValue(value);
}

// "trigger 11 respawn delay 6 continuous true", "pulse j1 period 2 ...": the class, the body or
// joint, and the settings the level gives that class.
std::string describe(const obj::Base& object) {
    const std::string name(object.classInfo().name);
    // Classes listed here are identified by their joint and print these keys in this order. A
    // class left out falls through to the body-based rows below.
    const std::map<std::string, std::vector<const char*>> motors = {
        {"pulse", {"period", "dutycycle", "speed", "snap", "acceleration"}},
        {"oscillator", {"wave", "period", "minspeed", "maxspeed", "acceleration"}},
        {"jointsfx", {"sfx", "volume", "minspeed", "maxspeed"}},
    };
    if (const auto keys = motors.find(name); keys != motors.end()) {
        std::string row = name + " j" + formatValue(object.key("jid"));
        for (const char* key : keys->second) {
            row += field(object, key);
        }
        return row;
    }
    std::string row = name + " " + formatValue(object.key("bid"));
    // The wheel goes in before the shared hitmask, giving "door 12 wheel 32 hitmask 24".
    if (name == "door") {
        row += field(object, "wheel");
    }
    // Covers the door and the plunger, both of which end in their hitmask.
    if (dynamic_cast<const obj::Interactive*>(&object)) {
        return row + field(object, "hitmask");
    }
    // What is neither a motor, interactive nor a trigger is described by its sound, as in
    // "material 55 sfx \"ball\"".
    if (!dynamic_cast<const obj::Trigger*>(&object)) {
        return row + field(object, "sfx");
    }
    row += " " + object.key("func").asString() + field(object, "params");
    // A zero delay is left out, and continuous is printed only along with a delay. Trigger 11
    // therefore shows "delay 6 continuous true", while trigger 15 ends after "complete".
    if (const Value delay = object.key("delay"); delay.isNumber() && delay.asNumber() != 0) {
        row += " delay " + formatValue(delay) + field(object, "continuous");
    }
    return row;
}

// Number of objects the level creates before its pictures: door, plunger, eight triggers, three
// motors, the material and the joint sound. Both tests split the list at this index, so an object
// added to the machine moves the boundary for both.
constexpr std::size_t kMachine = 15;

TEST(Level11Objects, TheMachineItsTriggersAndMotorsInDefinitionOrder) {
    LevelHarness harness({320, 180});
    harness.start("11");
    std::vector<std::string> rows;
    for (const obj::ObjectPtr& object : harness.level().objects()) {
        // Takes the first kMachine objects and ignores the rest, which the layer test describes.
        if (rows.size() < kMachine) {
            rows.push_back(describe(*object));
        }
    }
    // Formatted by the same function as the rows, so the digits of pi / 2 agree without being
    // written out.
    const std::string quarter = formatValue(Value(std::numbers::pi / 2));
    // Both pulses run for one second per period, 2 * 0.5 = 1 and 4 * 0.25 = 1, and at pi / 2 per
    // second that makes a quarter turn each time.
    const std::string pulses = " speed " + quarter + " snap " + quarter + " acceleration 20";
    const std::vector<std::string> expected = {
        "door 12 wheel 32 hitmask 24",
        "plunger 100 hitmask 23",
        "trigger 11 respawn delay 6 continuous true",
        "trigger 15 complete",
        "trigger 25 bonus params {true}",
        "trigger 26 bonus params {false}",
        "trigger 28 noreturn",
        "trigger 25 waypoint params {1}",
        "trigger 35 waypoint params {2}",
        "trigger 28 waypoint params {3,true}",
        "pulse j1 period 2 dutycycle 0.5" + pulses,
        "pulse j2 period 4 dutycycle 0.25" + pulses,
        "oscillator j6 wave \"triangle\" period 8 minspeed -2 maxspeed 2 acceleration 20",
        "material 55 sfx \"ball\"",
        "jointsfx j1 sfx \"pulse\" volume 1 minspeed 0 maxspeed 2",
    };
    EXPECT_EQ(rows, expected);
}

// "2 image /alpha/sunset3w.png": the layer, the picture and the body it is on, if any.
std::string describeVisual(const obj::Base& object) {
    // The layer is read from each object passed in, but the file only from images, since
    // asString() needs a string there.
    std::string row = formatValue(object.key("layer")) + " " + std::string(object.classInfo().name);
    if (dynamic_cast<const obj::Image*>(&object)) {
        row += " " + object.key("file").asString();
    }
    if (const Value bid = object.key("bid"); !bid.isNil()) {
        row += " " + formatValue(bid);
    }
    return row;
}

TEST(Level11Objects, TheLayersInDrawingOrderWithThePlungerOverTheBall) {
    LevelHarness harness({320, 180});
    harness.start("11");
    std::vector<std::string> rows;
    const auto& objects = harness.level().objects();
    // Starts where the machine rows stop and describes each remaining object without a filter, so
    // an object of another class in this range would show up as an extra row.
    for (std::size_t i = kMachine; i < objects.size(); ++i) {
        rows.push_back(describeVisual(*objects[i]));
    }
    // The ball and the plunger are on the same layer, 3, so the plunger covers the ball only
    // because its pictures come later in the list.
    const std::vector<std::string> expected = {
        "1 image /bg/wall2g2.png",
        "1 image /bg/wall2b.png",
        "2 image /fg/11b.ser",
        "2 image /alpha/sunset3w.png",
        "2 image /alpha/sunset3w.png",
        "3 image /obj/door-wheel.ser 32",
        "3 image /obj/door.ser 12",
        "3 image /lvl/11-gear.ser 3",
        "3 image /lvl/11-gear.ser 6",
        "3 image /lvl/11-wheel.ser 16",
        "3 image /common/ball-bg.ser 55",
        "3 image /common/ball.ser 55",
        "3 image /common/ball-fg.ser 55",
        "3 image /obj/plunger-head.ser 100",
        "3 image /obj/plunger-arm-2.ser 116",
        "3 image /obj/plunger-arm-2.ser 117",
        "3 image /obj/plunger-arm-1.ser 118",
        "3 image /obj/plunger-arm-1.ser 119",
        "3 image /obj/plunger-arm-2.ser 124",
        "3 image /obj/plunger-arm-2.ser 125",
        "3 image /obj/plunger-base-2.ser 111",
        "4 image /fg/11.ser",
    };
    EXPECT_EQ(rows, expected);
}

TEST(Level11Tips, NoTipIsAskedForAlongARoute) {
    LevelHarness harness({320, 180});
    harness.start("11");
    harness.forget();
    playScript(harness, parseInputScript(kDoorShut), 12);
    for (const LevelHarness::Fired& fired : harness.events()) {
        EXPECT_NE(fired.name, "showTip") << "at " << fired.time;
    }
    // Checks the texts as well as the events, so a message that came without a recorded showTip
    // would still be noticed.
    EXPECT_TRUE(harness.tips().empty());
}

} // namespace
} // namespace level11_test
