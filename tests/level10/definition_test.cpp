// Level 10's objects as the level builds them, in creation order with their keys, against the
// level's table: the door, the triggers, the three oscillators, the sounds, the lamp's light and
// the cat's two animations.

#include "core/level/level.hpp"
#include "obj/base.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level10_test {
namespace {

using namespace marbellow;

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
    std::string out(object.kind());
    for (const char* key : keys) {
        out += std::string(" ") + key + "=" + text(object.key(key));
    }
    return out;
}

TEST(Level10Definition, TheMachineTheLampAndTheCatAreBuiltInTheLevelsOrderWithTheirKeys) {
    LevelHarness harness({320, 180});
    harness.start("10");
    std::vector<std::string> built;
    for (const auto& object : harness.level().objects()) {
        const std::string_view kind = object->kind();
        if (kind == "door") {
            built.push_back(line(*object, {"bid", "wheel", "hitmask"}));
        } else if (kind == "trigger") {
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
            built.push_back(line(*object, {"name", "layer", "images", "nframes", "cycle", "x", "y",
                                           "sx", "sy", "color", "visible"}));
        }
    }
    const std::string oscillator = " wave=\"sine\" period=1.5 minspeed=-1 maxspeed=1 "
                                   "acceleration=20 time=0.75";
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

} // namespace
} // namespace level10_test
