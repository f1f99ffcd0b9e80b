/*
 * Builds the records of an evening backdrop as new tables on each call, for the caller to put into
 * a level's object tree; nothing is drawn or remembered here.
 */
#include "lvl/kit/evening.hpp"

#include "lvl/builder.hpp"

namespace marbellow::kit {

using lvl::rec;
using lvl::rgb;

TablePtr eveningSky(double y) {
    TablePtr sky = rec({{"type", "image"}, {"file", "/bg/sunset3g.png"}, {"w", 6}, {"h", 5}});
    // With y = 0 the record carries neither x nor y; any other height sets both, so
    // eveningSky(-0.5) gives x = 0 and y = -0.5.
    if (y != 0) {
        sky->set("x", 0);
        sky->set("y", y);
    }
    return sky;
}

TablePtr eveningClouds(double miny) {
    return rec({{"type", "clouds"},
                {"image", "/common/cloud2.png"},
                {"miny", miny},
                {"maxy", 3},
                {"count", 60},
                {"minspeed", 0.02},
                {"maxspeed", 1},
                {"color", rgb(233, 172, 99)},
                {"bm", "add"}});
}

TablePtr eveningLand(double y) {
    return rec({{"type", "image"},
                {"file", "/bg/sunset3h.png"},
                {"x", 0},
                {"y", y},
                {"w", 6},
                {"fill", "tile"},
                {"scale", 1.5}});
}

} // namespace marbellow::kit
