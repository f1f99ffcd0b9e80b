// Level 10's definition as the level builds it: its data, music and light, the objects in creation
// order with their keys (the door, the triggers, the three oscillators, the sounds, the lamp's
// light and the cat's two animations), and the pictures layer by layer in drawing order.

#include "core/level/level.hpp"
#include "obj/base.hpp"
#include "obj/visual/image.hpp"
#include "support/playthrough.hpp"
#include "utils/pure/literal.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level10_test {
namespace {

using namespace marbellow;

// Writes a value as text, calling itself for nested tables. Tables are walked by index from 1 to
// size(), so entries under string keys do not show up: {3, true} gives "{3, true}", and a table
// without indexed entries gives "{}".
std::string text(const Value& value) {
    if (!value.isTable()) {
        return describe(value);
    }
    std::string out = "{";
    for (std::size_t i = 1; i <= value.asTable().size(); ++i) {
        out += (i > 1 ? ", " : "") + text(value.asTable().at(i));
    }
    return out + "}";
}

// "kind key=value ..." for the keys given, as the object reads them (its own or inherited).
std::string line(const obj::Base& object, const std::vector<const char*>& keys) {
    // A key the object lacks is printed as nil instead of being skipped, so the expected rows also
    // pin down what is not set, as in "params=nil".
    std::string out(object.kind());
    for (const char* key : keys) {
        out += std::string(" ") + key + "=" + text(object.key(key));
    }
    return out;
}

// Compares the filtered object list with fixed rows, so a missing, extra or reordered object of
// the listed kinds fails it, as does a changed key. Kinds without a branch, such as images, are
// passed over; the drawing order test covers those.
TEST(Level10Definition, TheMachineTheLampAndTheCatAreBuiltInTheLevelsOrderWithTheirKeys) {
    LevelHarness harness({320, 180});
    harness.start("10");
    std::vector<std::string> built;
    for (const auto& object : harness.level().objects()) {
        const std::string_view kind = object->kind();
        if (kind == "door") {
            built.push_back(line(*object, {"bid", "wheel", "hitmask"}));
        } else if (kind == "trigger") {
            // The body alone does not identify a trigger: 26 and 64 carry two each, told apart by
            // func and params.
            built.push_back(line(*object, {"bid", "func", "params"}));
        } else if (kind == "oscillator") {
            built.push_back(line(*object, {"jid", "wave", "period", "minspeed", "maxspeed",
                                           "acceleration", "time"}));
        } else if (kind == "jointsfx") {
            built.push_back(line(*object, {"jid", "sfx", "pitch", "minspeed", "maxspeed"}));
        } else if (kind == "material") {
            built.push_back(line(*object, {"bid", "sfx"}));
        } else if (kind == "light") {
            built.push_back(line(*object, {"bid", "light", "radius", "alpha", "enabled"}));
        } else if (kind == "animation") {
            // The idle cat leaves visible unset and is shown, while the surprised one is set to
            // false and starts hidden.
            built.push_back(line(*object, {"name", "layer", "images", "nframes", "cycle", "x", "y",
                                           "sx", "sy", "color", "visible"}));
        }
    }
    // The three oscillators share these settings and differ in their joint. The time of 0.75 is
    // half the period of 1.5.
    const std::string oscillator = " wave=\"sine\" period=1.5 minspeed=-1 maxspeed=1 "
                                   "acceleration=20 time=0.75";
    // Adjacent literals without a comma between them join into one row, as in the two animations;
    // a comma added there would split the row and break the comparison.
    const std::vector<std::string> expected = {
        "door bid=13 wheel=31 hitmask=7",
        "trigger bid=24 func=\"complete\" params=nil",
        "trigger bid=26 func=\"noreturn\" params=nil",
        "trigger bid=65 func=\"waypoint\" params={1}",
        "trigger bid=64 func=\"waypoint\" params={2}",
        "trigger bid=26 func=\"waypoint\" params={3, true}",
        "trigger bid=64 func=\"attempt\" params={true}",
        "oscillator jid=1" + oscillator,
        "oscillator jid=2" + oscillator,
        "oscillator jid=6" + oscillator,
        "material bid=55 sfx=\"ball\"",
        "jointsfx jid=1 sfx=\"grind\" pitch=1 minspeed=0.25 maxspeed=2",
        "material bid=20 sfx=\"bumper\"",
        "material bid=3 sfx=\"bumper\"",
        "material bid=4 sfx=\"bumper\"",
        "light bid=36 light=\"/common/light.png\" radius=3.5 alpha=0.25 enabled=true",
        "animation name=\"cat\" layer=4 images=\"/anim/cat%d.ser\" nframes=8 cycle=\"bounce\" "
        "x=2 y=0.9 sx=0.8 sy=0.8 color={0, 0, 0} visible=nil",
        "animation name=\"catsurprised\" layer=4 images=\"/anim/catsurprised%d.ser\" nframes=6 "
        "cycle=\"bounce\" x=2 y=0.9 sx=0.8 sy=0.8 color={0, 0, 0} visible=false",
    };
    EXPECT_EQ(built, expected);
}

TEST(Level10Definition, DataMusicAndTheLightsIgnoreList) {
    LevelHarness harness({320, 180});
    harness.start("10");
    const LevelDef& def = *harness.level().def;
    using literal::formatValue;
    // The title is the string "10" but the ball is the number 55, so each value is built with its
    // own type.
    const std::vector<std::pair<const char*, Value>> data = {
        {"title", Value("10")},     {"map", Value("10.ser")}, {"prevlevel", Value("9")},
        {"nextlevel", Value("11")}, {"ball", Value(55)},
    };
    for (const auto& [key, value] : data) {
        EXPECT_EQ(def.data->get(key), value) << key;
    }
    // formatValue prints string keys as well, which text() would drop, so a second entry in the
    // music table would show up here.
    EXPECT_EQ(formatValue(Value(def.music)), R"({["solo"]="chords134"})") << "one loop only";
    // Ends the test before the lines below dereference an absent lights table.
    ASSERT_TRUE(def.lights);
    EXPECT_EQ(def.lights->get("layer"), Value(0));
    EXPECT_EQ(
        text(def.lights->get("ignore")),
        "{7, 8, 24, 26, 27, 1, 9, 47, 49, 50, 16, 18, 22, 25, 32, 33, 34, 35, 36, 39, 42, 44, "
        "46, 51, 53, 56}");
}

// "3 image /obj/bumper.ser 3 0,-1": the layer, the class, the picture, the body and the offset.
std::string describeVisual(const obj::Base& object) {
    using literal::formatValue;
    // Animations pass this cast too, which is why their rows carry a layer and a picture. A light
    // does not, and gets "-" in place of the layer.
    const bool drawn = dynamic_cast<const obj::Image*>(&object) != nullptr;
    std::string row = (drawn ? formatValue(object.key("layer")) : std::string("-")) + " " +
                      std::string(object.classInfo().name);
    if (drawn) {
        const Value file = object.key("file");
        // An animation has no single file, so its row falls back to the images pattern, such as
        // "/anim/cat%d.ser".
        row += " " + (file.isString() ? file : object.key("images")).asString();
    }
    if (const Value bid = object.key("bid"); !bid.isNil()) {
        row += " " + formatValue(bid);
    }
    // The offset is written only when it is not zero: the bumper images of body 3 end in "3 oy
    // -1", "3 oy -0.5" and plain "3".
    if (const Value oy = drawn ? object.key("oy") : Value(); oy.isNumber() && oy.asNumber() != 0) {
        row += " oy " + formatValue(oy);
    }
    return row;
}

TEST(Level10Definition, TheLayersInDrawingOrder) {
    LevelHarness harness({320, 180});
    harness.start("10");
    std::vector<std::string> rows;
    for (const auto& object : harness.level().objects()) {
        // The light is asked for by kind because it is not an Image, yet its place among the
        // pictures matters.
        if (dynamic_cast<const obj::Image*>(object.get()) || object->kind() == "light") {
            rows.push_back(describeVisual(*object));
        }
    }
    // The rows follow creation order, so the loops below must append in exactly the order in which
    // the level makes its objects.
    std::vector<std::string> expected = {
        "1 image /bg/wall2g2.png",
        "1 image /bg/wall2b.png",
        "2 image /fg/10b.ser",
        "2 image /obj/door-wheel.ser 31",
    };
    for (int gear : {16, 18, 22, 25, 39, 42, 44, 46, 51, 53, 56}) {
        expected.push_back("3 image /obj/gear-four.ser " + std::to_string(gear));
    }
    expected.push_back("3 image /obj/door.ser 13");
    // Each column is three bumper images on one body, stacked from offset -1 up to 0, which makes
    // six rows for bodies 3 and 4.
    for (const char* column : {"3", "4"}) {
        for (const char* oy : {" oy -1", " oy -0.5", ""}) {
            expected.push_back(std::string("3 image /obj/bumper.ser ") + column + oy);
        }
    }
    // Body 20 is stacked the other way, from 0 to 1.
    for (const char* oy : {"", " oy 0.5", " oy 1"}) {
        expected.push_back(std::string("3 image /obj/bumper.ser 20") + oy);
    }
    for (int gear : {28, 29, 30}) {
        expected.push_back("3 image /lvl/10-gear.ser " + std::to_string(gear));
    }
    // Three pictures share body 55, and the ball lies between its background and its foreground.
    for (const char* ball : {"ball-bg", "ball", "ball-fg"}) {
        expected.push_back(std::string("3 image /common/") + ball + ".ser 55");
    }
    // The chain links share layer 3 with the ball and come after it, so their order in the list is
    // what is tested.
    for (int link : {32, 33, 34, 35}) {
        expected.push_back("3 image /obj/chain-link-1.ser " + std::to_string(link));
    }
    // The light's row comes directly after the picture of the lamp on the same body, 36.
    const std::vector<std::string> front = {
        "4 image /alpha/lamp.png 36",           "- light 36",         "4 image /alpha/sunset2w.png",
        "4 image /alpha/sunset2w.png",          "4 image /fg/10.ser", "4 animation /anim/cat%d.ser",
        "4 animation /anim/catsurprised%d.ser",
    };
    expected.insert(expected.end(), front.begin(), front.end());
    EXPECT_EQ(rows, expected);
}

} // namespace
} // namespace level10_test
