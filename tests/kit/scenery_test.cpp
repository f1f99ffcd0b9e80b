// The recurring sunset scenery, loaded into a real level and compared whole against the backdrop
// and landscape layers of level 1 and against scenery placed elsewhere. The comet writes its star
// image and blend mode into its definition as it is made.

#include "lvl/builder.hpp"
#include "lvl/kit/scenery.hpp"
#include "support/kit_level.hpp"

#include <gtest/gtest.h>

namespace marbellow {

namespace {

// Some kit calls make more than one object: sunGlow(1.9, 0) gives two images of the same file at
// the same point, "sun" at scale 0.3 and "shine" at scale 2.5 with alpha 0.25. The six scenery
// calls therefore stand against seven records.
TEST(KitScenery, TheSunsetOfLevelOne) {
    LevelHarness harness;
    test::startKitLevel(harness,
                        lvl::list({
                            kit::layer(1, {kit::sunsetSky(), kit::comet(-0.3, 0.5, "beginning"),
                                           kit::sunGlow(1.9, 0)}),
                            kit::layer(2, {kit::clouds(), kit::sunsetGround(-1), kit::birds()}),
                        }));
    // The lists are compared in order, so the records must follow the order of the level's
    // objects: layer 1 before layer 2, and within a layer as listed. The order of keys inside a
    // record is free, as describe() sorts them by name.
    EXPECT_EQ(test::describeObjects(harness.level()), test::describeRecords(R"({
      {type = "image", layer = 1, file = "/bg/sunset1g.png", w = 6, h = 5},
      {type = "comet", layer = 1, x = -0.3, y = 0.5, stage = "beginning",
        file = "/common/star.png", bm = "add"},
      {type = "image", layer = 1, name = "sun", file = "/common/light.png", x = 1.9, y = 0,
        scale = 0.3, bm = "add"},
      {type = "image", layer = 1, name = "shine", file = "/common/light.png", x = 1.9, y = 0,
        scale = 2.5, alpha = 0.25, bm = "add"},
      {type = "clouds", layer = 2, image = "/common/cloud1.png", miny = -0.5, maxy = 3,
        count = 90},
      {type = "image", layer = 2, file = "/bg/sunset1h.png", y = -1, w = 6, fill = "tile"},
      {type = "birds", layer = 2, count = 25, miny = -0.2, maxy = 1.8, respawn = 20},
    })"));
}

// An argument replaces only the value it names: clouds({.miny = 0.5, .count = 70}) keeps maxy = 3,
// and the birds keep miny = -0.2 and maxy = 1.8. A given height adds a key: sunsetSky(0.3) has y =
// 0.3, while the sky made without an argument has no y at all.
TEST(KitScenery, SkyGroundAndCloudsTakeTheirPlaceAndCount) {
    LevelHarness harness;
    test::startKitLevel(
        harness, lvl::list({kit::layer(2, {kit::sunsetSky(0.3), kit::sunGlow(2, 0.4),
                                           kit::comet(0, 0.5, "beginning"), kit::sunsetGround(-0.7),
                                           kit::clouds({.miny = 0.5, .count = 70}),
                                           kit::birds({.count = 10, .respawn = 5})})}));
    // The comet's x = 0 has to be listed, since a coordinate given as zero is still a key of the
    // definition.
    EXPECT_EQ(test::describeObjects(harness.level()), test::describeRecords(R"({
      {type = "image", layer = 2, file = "/bg/sunset1g.png", y = 0.3, w = 6, h = 5},
      {type = "image", layer = 2, name = "sun", file = "/common/light.png", x = 2, y = 0.4, scale = 0.3,
        bm = "add"},
      {type = "image", layer = 2, name = "shine", file = "/common/light.png", x = 2, y = 0.4, scale = 2.5,
        alpha = 0.25, bm = "add"},
      {type = "comet", layer = 2, x = 0, y = 0.5, stage = "beginning", file = "/common/star.png",
        bm = "add"},
      {type = "image", layer = 2, file = "/bg/sunset1h.png", y = -0.7, w = 6, fill = "tile"},
      {type = "clouds", layer = 2, image = "/common/cloud1.png", miny = 0.5, maxy = 3, count = 70},
      {type = "birds", layer = 2, count = 10, miny = -0.2, maxy = 1.8, respawn = 5},
    })"));
}

} // namespace

} // namespace marbellow
