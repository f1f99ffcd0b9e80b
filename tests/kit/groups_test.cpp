// The standard groups, each loaded into a real level inside the silhouette section and compared
// whole, object by object, against the common form of the puzzle levels.

#include "lvl/builder.hpp"
#include "lvl/kit/groups.hpp"
#include "lvl/kit/scenery.hpp"
#include "support/kit_level.hpp"

#include <gtest/gtest.h>

namespace marbellow {

namespace {

// Loads the objects into a fresh level and returns their descriptions as strings. These own their
// text, so they stay valid after the harness is destroyed on return.
std::vector<std::string> loaded(TablePtr obj) {
    LevelHarness harness;
    // The table is handed over by move, so a caller needs a new one for another load.
    test::startKitLevel(harness, std::move(obj));
    return test::describeObjects(harness.level());
}

TEST(KitGroups, BallMaterialAndImagesTakeTheSectionsBlackButTheShadow) {
    // Only the images stand inside the silhouette section, so the material gets neither layer nor
    // colour. The section fills in layer 3 and black where an image has no colour of its own:
    // ball-bg.ser keeps its {32, 32, 32}, while the other two turn black.
    const auto made =
        loaded(lvl::list({kit::ballMaterial(), kit::silhouettes({kit::ballImages()})}));
    EXPECT_EQ(made, test::describeRecords(R"({
      {type = "material", bid = 55, sfx = "ball"},
      {type = "image", layer = 3, file = "/common/ball-bg.ser", bid = 55, fixed = true,
        color = {32, 32, 32}},
      {type = "image", layer = 3, color = {0, 0, 0}, file = "/common/ball.ser", bid = 55},
      {type = "image", layer = 3, color = {0, 0, 0}, file = "/common/ball-fg.ser", bid = 55,
        fixed = true},
    })"));
}

TEST(KitGroups, ForegroundIsTheLevelsMeshAtTheOrigin) {
    // The argument becomes the file name, so "1" gives /fg/1.ser. No body id or offset is
    // expected, which means the mesh is neither tied to a body nor moved.
    const auto made = loaded(lvl::list({kit::silhouettes({kit::foreground("1")})}));
    EXPECT_EQ(made, test::describeRecords(R"({
      {type = "image", layer = 3, color = {0, 0, 0}, file = "/fg/1.ser", w = 6, h = 5},
    })"));
}

TEST(KitGroups, PlungerImagesFollowTheHeadsHundredAndTheArmLength) {
    // Half a turn in radians, to 14 significant digits. It is kept as text because it is spliced
    // into the record source below.
    const auto pi = "3.1415926535898";
    struct Case {
        // The cases name just the fields they change. The others keep their defaults: short arms,
        // the first base image and the upper arms before the lower ones.
        kit::PlungerImages plunger;
        std::string expected;
    };
    // Body ids are the plunger number times 100 plus a fixed part: the head of number 2 is 200 and
    // its arms start at 216. The base body does not follow this rule and is passed in, as 101, 211
    // or 201. Long arms add the bodies ending in 21 and 22. With lowerArmsFirst the ids 218 and
    // 219 move ahead of 224 and 225, and the set of images stays the same.
    const Case cases[] = {
        {{.number = 1, .longArms = true, .baseBody = 101},
         std::string(R"({
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-head.ser", bid = 100, ox = 0, oy = -0.25},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 116},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 117},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 124, angle = )") +
             pi + R"(},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 125, angle = )" +
             pi + R"(},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-1.ser", bid = 118},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-1.ser", bid = 119},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-1.ser", bid = 121},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-1.ser", bid = 122},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-base-1.ser", bid = 101},
         })"},
        {{.number = 2, .base = kit::kPlungerBase2, .baseBody = 211},
         std::string(R"({
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-head.ser", bid = 200, ox = 0, oy = -0.25},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 216},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 217},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 224, angle = )") +
             pi + R"(},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 225, angle = )" +
             pi + R"(},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-1.ser", bid = 218},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-1.ser", bid = 219},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-base-2.ser", bid = 211},
         })"},
        {{.number = 2, .baseBody = 201, .lowerArmsFirst = true},
         std::string(R"({
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-head.ser", bid = 200, ox = 0, oy = -0.25},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 216},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 217},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-1.ser", bid = 218},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-1.ser", bid = 219},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 224, angle = )") +
             pi + R"(},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-arm-2.ser", bid = 225, angle = )" +
             pi + R"(},
           {type = "image", layer = 3, color = {0, 0, 0}, file = "/obj/plunger-base-1.ser", bid = 201},
         })"},
    };
    for (const Case& c : cases) {
        // The second and third cases both trace as 2. The base body in the printed lists, 211 or
        // 201, tells them apart.
        SCOPED_TRACE(c.plunger.number);
        // Both sides are lists compared position by position, so a right image in the wrong place
        // fails too. That is what makes the lowerArmsFirst case meaningful. The layer and colour
        // in the expected records come from the silhouette section and not from the plunger group.
        EXPECT_EQ(loaded(lvl::list({kit::silhouettes({kit::plungerImages(c.plunger)})})),
                  test::describeRecords(c.expected));
    }
}

} // namespace

} // namespace marbellow
