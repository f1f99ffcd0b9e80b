// Level 4's objects as the level builds them, in creation order with their keys, against the
// level's table: the machine's objects and the two animations of the woman.

#include "core/level/level.hpp"
#include "obj/base.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level4_test {
namespace {

using namespace marbellow;

// Turns the level's objects into lines of text and compares the whole list with the expected one,
// so a changed value, a missing object and a different order all show up as a failure. The test
// picks the keys that matter for each kind, line reads them from the object, and this function
// writes out each value, calling itself for the elements of a table. Objects of kinds the test
// does not name are left out.
std::string text(const Value& value) {
    if (!value.isTable()) {
        return describe(value);
    }
    std::string out = "{";
    // Tables count from 1. For {3, true} the first pass adds "3" and the second ", true", giving
    // "{3, true}".
    for (std::size_t i = 1; i <= value.asTable().size(); ++i) {
        out += (i > 1 ? ", " : "") + text(value.asTable().at(i));
    }
    return out + "}";
}

// "kind key=value ..." for the keys given, as the object reads them (its own or inherited).
std::string line(const obj::Base& object, const std::vector<const char*>& keys) {
    std::string out(object.kind());
    for (const char* key : keys) {
        // Starting from a std::string makes each + join text; two plain character pointers cannot
        // be added.
        out += std::string(" ") + key + "=" + text(object.key(key));
    }
    return out;
}

TEST(Level4Definition, TheMachineAndTheWomanAreBuiltInTheLevelsOrderWithTheirKeys) {
    LevelHarness harness({320, 180});
    harness.start("4");
    std::vector<std::string> built;
    for (const auto& object : harness.level().objects()) {
        const std::string_view kind = object->kind();
        if (kind == "plunger") {
            built.push_back(line(*object, {"bid", "hitmask"}));
        } else if (kind == "trigger") {
            // A trigger without parameters still gets its params=nil, so one that gained some
            // would fail too.
            built.push_back(line(*object, {"bid", "func", "params"}));
        } else if (kind == "jointsfx") {
            built.push_back(line(*object, {"jid", "sfx", "minspeed", "maxspeed"}));
        } else if (kind == "material") {
            built.push_back(line(*object, {"bid", "sfx"}));
        } else if (kind == "animation") {
            // An unset key and a false one read differently: the first animation has visible=nil,
            // the second starts with visible=false.
            built.push_back(line(*object, {"name", "layer", "images", "nframes", "cycle", "x", "y",
                                           "sx", "sy", "color", "visible"}));
        }
    }
    const std::vector<std::string> expected = {
        "plunger bid=100 hitmask=6",
        "trigger bid=4 func=\"complete\" params=nil",
        "trigger bid=13 func=\"noreturn\" params=nil",
        "trigger bid=14 func=\"success\" params=nil",
        "trigger bid=15 func=\"waypoint\" params={1}",
        "trigger bid=8 func=\"waypoint\" params={2}",
        "trigger bid=13 func=\"waypoint\" params={3, true}",
        "jointsfx jid=2 sfx=\"fan\" minspeed=0 maxspeed=3",
        "material bid=55 sfx=\"ball\"",
        "animation name=\"baby\" layer=3 images=\"/anim/baby%d.ser\" nframes=7 cycle=\"bounce\" "
        "x=2.25 y=0.27 sx=-2.25 sy=2.25 color={0, 0, 0} visible=nil",
        "animation name=\"babyraised\" layer=3 images=\"/anim/babyraised%d.ser\" nframes=16 "
        "cycle=\"bounce\" x=2.25 y=0.27 sx=-2.25 sy=2.25 color={0, 0, 0} visible=false",
    };
    EXPECT_EQ(built, expected);
}

} // namespace
} // namespace level4_test
