// Level 14's objects as the loaded level holds them: the flipper, the fan's sound and the
// triggers with their bodies and settings in definition order, then the layers in drawing order.

#include "core/level/level.hpp"
#include "obj/interactive/flipper.hpp"
#include "obj/mechanics/trigger.hpp"
#include "obj/visual/image.hpp"
#include "support/playthrough.hpp"
#include "utils/pure/literal.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace level14_test {
namespace {

using namespace marbellow;
using literal::formatValue;

// "trigger 27 respawn delay 6 continuous": the class, the body or joint, and the keys that set
// each apart.
std::string describe(const obj::Base& object) {
    std::string row = std::string(object.classInfo().name) + " ";
    const Value bid = object.key("bid");
    // An object without a body is named by its joint, and the word "joint" keeps the two kinds of
    // number apart: "jointsfx joint 2" against "flipper 6".
    row += bid.isNil() ? "joint " + formatValue(object.key("jid")) : formatValue(bid);
    if (dynamic_cast<const obj::Flipper*>(&object)) {
        return row + " hitmask " + formatValue(object.key("hitmask")) + " velocity " +
               formatValue(object.key("velocity"));
    }
    // `formatValue` prints a string with its quotes, so this row reads `sfx "ball"` and the
    // expected list needs a raw string for it. A trigger's function goes through `asString` below
    // and stays bare.
    if (std::string_view(object.classInfo().name) == "material") {
        return row + " sfx " + formatValue(object.key("sfx"));
    }
    // With the flipper and the material gone, what is no trigger is taken for a sound and printed
    // with these three keys.
    if (!dynamic_cast<const obj::Trigger*>(&object)) {
        for (const char* key : {"sfx", "minspeed", "maxspeed"}) {
            row += std::string(" ") + key + " " + formatValue(object.key(key));
        }
        return row;
    }
    row += " " + object.key("func").asString();
    // Nil parameters add nothing, while a table is printed whole: body 28 gives "ready {true}" for
    // one trigger and "waypoint {1}" for another.
    if (const Value params = object.key("params"); !params.isNil()) {
        row += " " + formatValue(params);
    }
    // Only a number other than 0 is printed, so "trigger 12 respawn" has no wait, and the two
    // `complete` triggers show their delay of 1.
    if (const Value delay = object.key("delay"); delay.isNumber() && delay.asNumber() != 0) {
        row += " delay " + formatValue(delay);
    }
    if (isTrue(object.key("continuous"))) {
        row += " continuous";
    }
    return row;
}

// The first 19 objects are the material, the flipper, the fan's sound and 16 triggers. Both tests
// split the list at this index, so it has to change together with the expected rows when the
// machine gains or loses an object.
constexpr std::size_t kMachineObjects = 19;

TEST(Level14Objects, TheMachineAndItsTriggersInDefinitionOrder) {
    LevelHarness harness({320, 180});
    harness.start("14");
    std::vector<std::string> rows;
    for (const obj::ObjectPtr& object : harness.level().objects()) {
        // Objects past the nineteenth are passed over. A level with fewer gives fewer rows and
        // fails in the comparison, without an index running past the end.
        if (rows.size() < kMachineObjects) {
            rows.push_back(describe(*object));
        }
    }
    const std::vector<std::string> expected = {
        R"(material 55 sfx "ball")",
        "flipper 6 hitmask 23 velocity 4.25",
        R"(jointsfx joint 2 sfx "fan" minspeed 0 maxspeed 2)",
        "trigger 12 respawn",
        "trigger 20 respawn",
        "trigger 27 respawn delay 6 continuous",
        "trigger 14 complete delay 1",
        "trigger 17 noreturn",
        "trigger 17 special",
        "trigger 22 complete delay 1",
        "trigger 26 bonus {true}",
        "trigger 31 noreturn",
        "trigger 10 respawn delay 6 continuous",
        "trigger 28 ready {true}",
        "trigger 28 waypoint {1}",
        "trigger 32 waypoint {2}",
        "trigger 42 waypoint {3}",
        "trigger 31 waypoint {4,true}",
        "trigger 26 waypoint {4,true}",
    };
    // The order counts as well as the settings: on body 17 `noreturn` has to stand before
    // `special`.
    EXPECT_EQ(rows, expected);
}

// "1 image /alpha/moon.png 1.7 1.2": the layer, the class, the picture (the comet's stage) and
// its body or place.
std::string describeVisual(const obj::Base& object) {
    std::string row = formatValue(object.key("layer")) + " " + std::string(object.classInfo().name);
    const std::string_view type = object.classInfo().name;
    // The comet is picked out by class name and shows its stage in place of a file. It then goes
    // on to the place below, giving "1 comet beginning -0.25 0.55".
    if (type == "comet") {
        row += " " + object.key("stage").asString();
    } else if (dynamic_cast<const obj::Image*>(&object)) {
        row += " " + object.key("file").asString();
        // A picture on a body returns with the body's number and no place, as in "3 image
        // /lvl/14-gear.ser 25"; one without a body goes on to `x` and `y`.
        if (const Value bid = object.key("bid"); !bid.isNil()) {
            return row + " " + formatValue(bid);
        }
    } else if (type == "clouds") {
        // The clouds keep their picture in `image`, not `file`, and their row ends there without a
        // place.
        return row + " " + object.key("image").asString();
    }
    // A coordinate that is 0 or unset is dropped, so a row without numbers, such as the first
    // background's, stands for a picture left at the origin or given no place. A row with one
    // number would not tell which coordinate it is.
    for (const char* key : {"x", "y"}) {
        if (const Value value = object.key(key); value.isNumber() && value.asNumber() != 0) {
            row += " " + formatValue(value);
        }
    }
    return row;
}

TEST(Level14Objects, TheLayersInDrawingOrder) {
    LevelHarness harness({320, 180});
    harness.start("14");
    std::vector<std::string> rows;
    const auto& objects = harness.level().objects();
    // The rows begin where the machine test leaves off and run to the end, so an extra layer
    // object fails the comparison.
    for (std::size_t i = kMachineObjects; i < objects.size(); ++i) {
        rows.push_back(describeVisual(*objects[i]));
    }
    const std::vector<std::string> expected = {
        "1 image /bg/sunset3g.png",
        "1 comet beginning -0.25 0.55",
        "1 image /alpha/moon.png 1.7 1.2",
        "2 clouds /common/cloud2.png",
        "2 image /bg/sunset3h.png -0.75 -0.5",
        "3 image /lvl/14-prop-1.ser 4",
        "3 image /lvl/14-prop-2.ser 5",
        "3 image /lvl/14-prop-3.ser 8",
        "3 image /lvl/14-gear.ser 25",
        "3 image /lvl/14-flipper.ser 6",
        "3 image /common/ball-bg.ser 55",
        "3 image /common/ball.ser 55",
        "3 image /common/ball-fg.ser 55",
        "3 image /fg/14.ser",
    };
    EXPECT_EQ(rows, expected);
}

} // namespace
} // namespace level14_test
