// Level 16's objects as the loaded level holds them: the machine and its triggers with their
// bodies and settings in definition order, then the layers in drawing order.

#include "core/level/level.hpp"
#include "obj/interactive/door.hpp"
#include "obj/mechanics/trigger.hpp"
#include "obj/visual/image.hpp"
#include "support/playthrough.hpp"
#include "utils/pure/literal.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level16_test {
namespace {

using namespace marbellow;
using literal::formatValue;

// "trigger 32 complete delay 1.5": the class, the body, a door's times, wheel and hit mask, a
// flipper's hit mask, and a trigger's function, parameters and wait where it has them.
std::string describe(const obj::Base& object) {
    std::string row = std::string(object.classInfo().name) + " " + formatValue(object.key("bid"));
    if (dynamic_cast<const obj::Door*>(&object)) {
        row += " open " + formatValue(object.key("opentime")) + " close " +
               formatValue(object.key("closetime"));
        if (const Value wheel = object.key("wheel"); !wheel.isNil()) {
            row += " wheel " + formatValue(wheel);
        }
    }
    if (dynamic_cast<const obj::Interactive*>(&object)) {
        return row + " hitmask " + formatValue(object.key("hitmask"));
    }
    if (!dynamic_cast<const obj::Trigger*>(&object)) {
        return row;
    }
    row += " " + object.key("func").asString();
    if (const Value params = object.key("params"); !params.isNil()) {
        row += " " + formatValue(params);
    }
    if (const Value delay = object.key("delay"); delay.isNumber() && delay.asNumber() != 0) {
        row += " delay " + formatValue(delay);
    }
    return row;
}

TEST(Level16Objects, TheMachineAndItsTriggersInDefinitionOrder) {
    LevelHarness harness({320, 180});
    harness.start("16");
    std::vector<std::string> rows;
    for (const obj::ObjectPtr& object : harness.level().objects()) {
        if (rows.size() < 15) {
            rows.push_back(describe(*object));
        }
    }
    const std::vector<std::string> expected = {
        "flipper 12 hitmask 15",
        "door 17 open 3 close 2 wheel 34 hitmask 19",
        "door 23 open 3 close 2 hitmask 28",
        "material 55",
        "trigger 24 complete",
        "trigger 10 bonus {false}",
        "trigger 20 noreturn",
        "trigger 32 complete delay 1.5",
        "trigger 29 bonus {true}",
        "trigger 30 noreturn",
        "trigger 35 respawn",
        "trigger 42 waypoint {1}",
        "trigger 43 waypoint {2}",
        "trigger 20 waypoint {3,true}",
        "trigger 29 waypoint {3,true}",
    };
    EXPECT_EQ(rows, expected);
}

// "3 image /obj/doorb.ser 17": the layer, the class, the picture or polygon's name and the body.
std::string describeVisual(const obj::Base& object) {
    std::string row = formatValue(object.key("layer")) + " " + std::string(object.classInfo().name);
    if (dynamic_cast<const obj::Image*>(&object)) {
        row += " " + object.key("file").asString();
    } else if (!object.name.isNil()) {
        row += " " + formatValue(object.name);
    }
    if (const Value bid = object.key("bid"); !bid.isNil()) {
        row += " " + formatValue(bid);
    }
    return row;
}

TEST(Level16Objects, TheLayersInDrawingOrder) {
    LevelHarness harness({320, 180});
    harness.start("16");
    std::vector<std::string> rows;
    const auto& objects = harness.level().objects();
    for (std::size_t i = 15; i < objects.size(); ++i) {
        rows.push_back(describeVisual(*objects[i]));
    }
    const std::vector<std::string> expected = {
        "1 image /bg/diagonalg.png",      "1 image /bg/diagonal.png",
        "2 image /common/fov3.png",       R"(2 polygon "reveal" 1001)",
        "3 image /obj/doorb.ser 17",      "3 image /obj/doorb.ser 23",
        "3 image /lvl/16-flipper.ser 12", "3 image /common/ball-bg.ser 55",
        "3 image /common/ball.ser 55",    "3 image /common/ball-fg.ser 55",
        "3 image /obj/door-wheel.ser 34", "3 image /fg/16.ser",
    };
    EXPECT_EQ(rows, expected);
}

} // namespace
} // namespace level16_test
