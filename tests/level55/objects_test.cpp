// Level 55's objects as the loaded level holds them, in definition order: the door, the
// triggers, the contact sounds and the slow fan, then the scenery layer by layer.

#include "core/level/level.hpp"
#include "level55_routes.hpp"
#include "support/playthrough.hpp"
#include "utils/pure/literal.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace level55_test {
namespace {

using namespace marbellow;
using literal::formatValue;

// "door bid=12 opentime=60 wheel=36 hitmask=2": the class and the settings of that class the
// object reads, those at their class default left out.
std::string describe(const obj::Base& object) {
    // For each class, the settings to print and the order they appear in within a row. A setting
    // missing from its list is never compared, so one that a level 55 object starts to use has to
    // be added here as well as to the expected rows.
    static const std::map<std::string, std::vector<std::string_view>, std::less<>> kKeys = {
        {"door", {"bid", "opentime", "wheel", "hitmask"}},
        {"trigger", {"name", "bid", "func", "params", "delay"}},
        {"material", {"bid", "sfx"}},
        {"jointsfx", {"jid", "sfx", "minspeed", "maxspeed"}},
        {"image",
         {"layer", "file", "name", "bid", "x", "y", "w", "h", "ox", "oy", "angle", "fill", "scale",
          "alpha", "bm", "color"}},
        {"polygon", {"layer", "bid", "color"}},
        {"comet", {"layer", "x", "y", "stage"}},
        {"clouds", {"layer", "image", "miny", "maxy", "count", "bm"}},
    };
    // The class name begins the row and is also the key into the table above.
    std::string row(object.classInfo().name);
    // The loop's range is evaluated once, while the row still holds just the class name, so
    // appending to it below does not disturb the lookup. For a class without a list, at() throws,
    // and the test fails instead of passing over the object.
    for (std::string_view key : kKeys.at(row)) {
        const Value value = object.key(key);
        // The nil test comes first, so the class default is looked up only for settings that have
        // a value; each of those must be declared by the class. A trigger on body 23 with the
        // default name, params and delay therefore shrinks to "trigger bid=23 func=noreturn".
        if (!value.isNil() && !(value == object.classInfo().key(key)->fallback)) {
            // Strings are added bare, as in file=/bg/dusk1g.png, since formatValue is used only
            // for the other types, giving forms such as {90,72,54} for a colour or {2,true} for
            // params.
            row += " " + std::string(key) + "=" +
                   (value.isString() ? value.asString() : formatValue(value));
        }
    }
    return row;
}

TEST(Level55Objects, EveryObjectInDefinitionOrder) {
    // An ordinary day outside the four calendar windows, so the exit trigger is expected with
    // delay=5. On an unlocking day the same row would read delay=35, and the basket would be free.
    CalendarClock clock(12, 27);
    LevelHarness::Config config{320, 180};
    config.clock = &clock;
    LevelHarness harness(config);
    harness.start("55");
    std::vector<std::string> rows;
    // Read straight after start, with no frame requested in between, so that the rows show the
    // settings as loaded and not what the running level makes of them.
    for (const obj::ObjectPtr& object : harness.level().objects()) {
        rows.push_back(describe(*object));
    }
    // The order is part of the expectation: moving an object in the level's definition fails the
    // test even if its settings stay the same. A missing key means the class default, so "image
    // layer=1 file=/bg/dusk1g.png y=0.75 w=6 h=5" also states that x, scale and alpha are
    // untouched. The sitar's row is split over two adjacent literals that the language joins into
    // one string, so the space that ends the first half has to stay.
    const std::vector<std::string> expected = {
        "door bid=12 opentime=60 wheel=36 hitmask=2",
        "trigger name=complete bid=22 func=complete delay=5",
        "trigger bid=23 func=noreturn",
        "trigger bid=20 func=waypoint params={1}",
        "trigger bid=21 func=waypoint params={2,true}",
        "material bid=55 sfx=ball",
        "material bid=4 sfx=metal",
        "material bid=24 sfx=metal",
        "material bid=25 sfx=metal",
        "material bid=26 sfx=metal",
        "material bid=27 sfx=metal",
        "material bid=28 sfx=metal",
        "material bid=29 sfx=metal",
        "material bid=30 sfx=metal",
        "material bid=31 sfx=metal",
        "material bid=32 sfx=metal",
        "material bid=33 sfx=metal",
        "material bid=34 sfx=metal",
        "jointsfx jid=5 sfx=fan minspeed=0.01 maxspeed=0.05",
        "image layer=1 file=/bg/dusk1g.png y=0.75 w=6 h=5",
        "comet layer=1 x=-0.75 y=1.3 stage=beginning",
        "image layer=1 file=/common/light.png name=sun x=0.4 y=0.7 scale=0.4 bm=add",
        "image layer=1 file=/common/light.png name=shine x=0.4 y=0.7 scale=2.5 alpha=0.3 bm=add",
        "clouds layer=2 image=/common/cloud2.png miny=0.5 count=20 bm=add",
        "image layer=2 file=/bg/dusk1h.png y=0.25 w=6 fill=tile",
        "image layer=2 file=/bg/room1g.png y=-2.5 w=6 h=5",
        "image layer=2 file=/bg/room1b.png y=-2.5 w=6 h=5 fill=tile alpha=0.75 bm=add",
        "image layer=2 file=/lvl/55-arcade.ser color={90,72,54}",
        "image layer=2 file=/lvl/55-gear.ser bid=19 color={90,72,54}",
        "image layer=3 file=/common/fov2.png w=6 h=5 color={0,0,0}",
        "image layer=3 file=/lvl/55-sitar.ser name=sitar x=-0.6 y=-0.1 oy=0.2 scale=1.5 "
        "color={0,0,0}",
        "polygon layer=3 bid=24 color={0,0,0}",
        "polygon layer=3 bid=25 color={0,0,0}",
        "polygon layer=3 bid=26 color={0,0,0}",
        "polygon layer=3 bid=27 color={0,0,0}",
        "polygon layer=3 bid=28 color={0,0,0}",
        "polygon layer=3 bid=29 color={0,0,0}",
        "polygon layer=3 bid=30 color={0,0,0}",
        "polygon layer=3 bid=31 color={0,0,0}",
        "polygon layer=3 bid=32 color={0,0,0}",
        "polygon layer=3 bid=33 color={0,0,0}",
        "polygon layer=3 bid=34 color={0,0,0}",
        "polygon layer=3 bid=4 color={45,36,28}",
        "image layer=3 file=/lvl/55-shamash.ser bid=4 scale=3 color={90,72,54}",
        "image layer=3 file=/lvl/55-door.ser bid=12 angle=3.1415926535898 scale=2 color={0,0,0}",
        "image layer=3 file=/obj/door-wheel.ser bid=36 scale=1.5 color={0,0,0}",
        "image layer=3 file=/lvl/55-gear-16.ser bid=16 color={0,0,0}",
        "image layer=3 file=/lvl/55-gear-16.ser bid=18 color={0,0,0}",
        "image layer=3 file=/lvl/55-gear-17.ser bid=17 color={0,0,0}",
        "image layer=3 file=/lvl/55-gear-5.ser bid=5 color={0,0,0}",
        "image layer=3 file=/bg/chain.png bid=3 h=3 oy=1.71 fill=tile scale=1.5 color={0,0,0}",
        "image layer=3 file=/lvl/36-basket.ser bid=3 scale=0.75 color={0,0,0}",
        "image layer=3 file=/common/ball-bg.ser bid=55 color={32,32,32}",
        "image layer=3 file=/common/ball.ser bid=55 color={0,0,0}",
        "image layer=3 file=/common/ball-fg.ser bid=55 color={0,0,0}",
        "image layer=4 file=/fg/55.ser w=6 h=5 color={0,0,0}",
    };
    // Compares the number of rows, their order and their text in one go, so an added object has to
    // be entered at its exact place.
    EXPECT_EQ(rows, expected);
}

} // namespace
} // namespace level55_test
