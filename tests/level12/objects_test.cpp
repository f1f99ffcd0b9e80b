// Level 12's objects as the loaded level holds them: the machine, its triggers and sounds with
// their bodies and settings in definition order, then the layers in drawing order.

#include "core/level/level.hpp"
#include "obj/interactive/door.hpp"
#include "obj/mechanics/trigger.hpp"
#include "obj/visual/animation.hpp"
#include "obj/visual/image.hpp"
#include "support/playthrough.hpp"
#include "utils/pure/literal.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level12_test {
namespace {

using namespace marbellow;
using literal::formatValue;

// The number of objects before the layer sections.
constexpr std::size_t kMachineObjects = 16;

// "trigger 28 respawn delay 6 continuous": the class, the body or joint, a door's wheel, an
// interactive object's hit mask, a trigger's function, parameters and wait, a joint sound's
// settings.
std::string describe(const obj::Base& object) {
    // The class name decides the first split: a `jointsfx` is tied to a joint, so its row takes
    // `jid` and the sound settings and returns before `bid` is read. Joint 68 gives "jointsfx 68
    // grind pitch 1.5 speed 0 to 3".
    const std::string type(object.classInfo().name);
    if (type == "jointsfx") {
        return type + " " + formatValue(object.key("jid")) + " " + object.key("sfx").asString() +
               " pitch " + formatValue(object.key("pitch")) + " speed " +
               formatValue(object.key("minspeed")) + " to " + formatValue(object.key("maxspeed"));
    }
    // The remaining classes start with class and body. The `material` row gets nothing more and
    // leaves at the trigger test as "material 55".
    std::string row = type + " " + formatValue(object.key("bid"));
    // This branch adds to the row without returning, because the door's row also needs the hit
    // mask from the next test: "door 41 wheel 36 hitmask 29". It has to stay ahead of that test,
    // which returns; the flipper skips it and gets its hit mask alone.
    if (dynamic_cast<const obj::Door*>(&object)) {
        row += " wheel " + formatValue(object.key("wheel"));
    }
    if (dynamic_cast<const obj::Interactive*>(&object)) {
        return row + " hitmask " + formatValue(object.key("hitmask"));
    }
    if (!dynamic_cast<const obj::Trigger*>(&object)) {
        return row;
    }
    row += " " + object.key("func").asString();
    // Nil parameters are left out, so "trigger 24 complete" ends at its function while body 30's
    // last waypoint adds the whole table, "{3,true}".
    if (const Value params = object.key("params"); !params.isNil()) {
        row += " " + formatValue(params);
    }
    // The type is tested before the number is read. A missing delay and a delay of 0 give the same
    // row, so only a real wait shows, as in "respawn delay 6".
    if (const Value delay = object.key("delay"); delay.isNumber() && delay.asNumber() != 0) {
        row += " delay " + formatValue(delay);
    }
    if (isTrue(object.key("continuous"))) {
        row += " continuous";
    }
    return row;
}

// The whole rows are compared in order, so swapping two triggers fails even when each keeps its
// settings. One body may carry several triggers: body 30 has `noreturn`, `win` and a waypoint,
// each with a row of its own.
TEST(Level12Objects, TheMachineTriggersAndSoundsInDefinitionOrder) {
    LevelHarness harness({320, 180});
    harness.start("12");
    const auto& objects = harness.level().objects();
    // A shorter list has to stop the test here, since the loop below indexes the first 16 objects
    // without a check of its own.
    ASSERT_GE(objects.size(), kMachineObjects);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < kMachineObjects; ++i) {
        rows.push_back(describe(*objects[i]));
    }
    const std::vector<std::string> expected = {
        "flipper 33 hitmask 11",
        "door 41 wheel 36 hitmask 29",
        "trigger 24 complete",
        "trigger 30 noreturn",
        "trigger 28 respawn delay 6 continuous",
        "trigger 34 respawn",
        "trigger 8 ready {true}",
        "trigger 42 ready {false}",
        "trigger 5 loss",
        "trigger 30 win",
        "trigger 18 waypoint {1}",
        "trigger 42 waypoint {2}",
        "trigger 30 waypoint {3,true}",
        "material 55",
        "jointsfx 60 grind pitch 1 speed 0 to 1.5",
        "jointsfx 68 grind pitch 1.5 speed 0 to 3",
    };
    EXPECT_EQ(rows, expected);
}

// "2 animation /anim/bird%d.ser -2 1.12 scale 1.8 frames 9 bounce 0.05 colour {70,68,60}": the
// layer, the class, the picture, and where the scenery is placed, its frames and its tint.
std::string describeVisual(const obj::Base& object) {
    std::string row = formatValue(object.key("layer")) + " " + std::string(object.classInfo().name);
    // An animation returns from here with its `images` pattern, whose `%d` is printed as it
    // stands, not filled in with a frame number. "bounce 0.05" is its `cycle` followed by its
    // `delay`.
    if (dynamic_cast<const obj::Animation*>(&object)) {
        return row + " " + object.key("images").asString() + " " + formatValue(object.key("x")) +
               " " + formatValue(object.key("y")) + " scale " + formatValue(object.key("scale")) +
               " frames " + formatValue(object.key("nframes")) + " " +
               object.key("cycle").asString() + " " + formatValue(object.key("delay")) +
               " colour " + formatValue(object.key("color"));
    }
    // A class that is neither animation nor image, such as the clouds, ends with layer and class:
    // "2 clouds".
    if (!dynamic_cast<const obj::Image*>(&object)) {
        return row;
    }
    row += " " + object.key("file").asString();
    // A picture fixed to a body is placed by its offset from that body, so the row gives `ox` and
    // `oy`: the door's picture reads "41 at 0.2 0".
    if (const Value bid = object.key("bid"); !bid.isNil()) {
        return row + " " + formatValue(bid) + " at " + formatValue(object.key("ox")) + " " +
               formatValue(object.key("oy"));
    }
    // Of the pictures without a body only the pole adds place, scale and tint; the backgrounds and
    // the foreground stop at their file name.
    if (object.key("file").asString() == "/obj/pole.ser") {
        row += " " + formatValue(object.key("x")) + " " + formatValue(object.key("y")) + " scale " +
               formatValue(object.key("scale")) + " colour " + formatValue(object.key("color"));
    }
    return row;
}

// This starts at the index where the machine test stops, so the two tests together cover the whole
// object list. `kMachineObjects` has to move with any object added to or taken from the machine,
// or rows slip from one test into the other.
TEST(Level12Objects, TheLayersInDrawingOrder) {
    LevelHarness harness({320, 180});
    harness.start("12");
    const auto& objects = harness.level().objects();
    std::vector<std::string> rows;
    // The loop runs to the end of the list, so an extra object after the foreground fails the
    // comparison too. With 16 objects or fewer it doesn't run, and the empty rows fail against the
    // expected ones.
    for (std::size_t i = kMachineObjects; i < objects.size(); ++i) {
        rows.push_back(describeVisual(*objects[i]));
    }
    const std::vector<std::string> expected = {
        "1 image /bg/sunset3g.png",
        "2 clouds",
        "2 image /bg/sunset3h.png",
        "2 animation /anim/bird%d.ser -2 1.12 scale 1.8 frames 9 bounce 0.05 colour {70,68,60}",
        "2 animation /anim/birdpecking%d.ser -2.2 1.12 scale 2.9 frames 9 bounce "
        "0.033333333333333 colour {70,68,60}",
        "2 image /obj/pole.ser -2.75 -0.3 scale 1.5 colour {70,68,60}",
        "3 image /obj/door-wheel.ser 36 at 0 0",
        "3 image /obj/door.ser 41 at 0.2 0",
        "3 image /lvl/12-crank-1.ser 78 at 0 -0.25",
        "3 image /lvl/12-crank-1.ser 86 at 0 -0.25",
        "3 image /lvl/12-crank-2.ser 80 at 0 -0.25",
        "3 image /lvl/12-crank-2.ser 88 at 0 -0.25",
        "3 image /lvl/12-crank-3.ser 81 at 0 -0.126",
        "3 image /lvl/12-crank-3.ser 89 at 0 -0.126",
        "3 image /lvl/12-flipper.ser 33 at 0.25 0",
        "3 image /common/ball-bg.ser 55 at 0 0",
        "3 image /common/ball.ser 55 at 0 0",
        "3 image /common/ball-fg.ser 55 at 0 0",
        "3 image /obj/gear-ten.ser 19 at 0 0",
        "3 image /obj/gear-ten.ser 35 at 0 0",
        "3 image /fg/12.ser",
    };
    EXPECT_EQ(rows, expected);
}

} // namespace
} // namespace level12_test
