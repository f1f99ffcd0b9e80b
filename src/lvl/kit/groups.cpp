/*
 * Composes image and material records for the parts that puzzle levels share. Common fields such
 * as the type sit on the outer record, and the children add their own file, body or offset. The
 * plunger's body ids are worked out from its number, so the level's world must follow the same
 * numbering.
 */
#include "lvl/kit/groups.hpp"

#include "lvl/builder.hpp"

#include <numbers>
#include <string>

namespace marbellow::kit {

using lvl::rec;
using lvl::rgb;

TablePtr ballMaterial() {
    return rec({{"type", "material"}, {"bid", kBall}, {"sfx", "ball"}});
}

TablePtr ballImages() {
    // The body id is given once for all three images. The first has its own colour, so it doesn't
    // take that of the silhouette section around it.
    return rec({{"type", "image"}, {"bid", kBall}},
               {rec({{"file", "/common/ball-bg.ser"}, {"fixed", true}, {"color", rgb(32, 32, 32)}}),
                rec({{"file", "/common/ball.ser"}}),
                rec({{"file", "/common/ball-fg.ser"}, {"fixed", true}})});
}

TablePtr foreground(std::string_view level) {
    return rec(
        {{"type", "image"}, {"file", "/fg/" + std::string(level) + ".ser"}, {"w", 6}, {"h", 5}});
}

TablePtr plungerImages(const PlungerImages& plunger) {
    // Number 1 gives head 100, upper arms 116 and 117, lower arms 118 and 119, and turned arms 124
    // and 125; long arms add 121 and 122.
    const double head = plunger.number * 100;
    TablePtr lowerArms = rec({{"file", "/obj/plunger-arm-1.ser"}}, {head + 18, head + 19});
    if (plunger.longArms) {
        lowerArms->push(head + 21);
        lowerArms->push(head + 22);
    }
    TablePtr turnedArms = rec({{"file", "/obj/plunger-arm-2.ser"}, {"angle", std::numbers::pi}},
                              {head + 24, head + 25});
    TablePtr images =
        rec({{"type", "image"}},
            {rec({{"file", "/obj/plunger-head.ser"}, {"bid", head}, {"ox", 0}, {"oy", -0.25}}),
             rec({{"file", "/obj/plunger-arm-2.ser"}}, {head + 16, head + 17})});
    // Both groups are pushed in either case; the flag changes just their order.
    images->push(plunger.lowerArmsFirst ? lowerArms : turnedArms);
    images->push(plunger.lowerArmsFirst ? turnedArms : lowerArms);
    images->push(rec({{"file", plunger.base}, {"bid", plunger.baseBody}}));
    return images;
}

} // namespace marbellow::kit
