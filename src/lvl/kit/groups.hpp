#pragma once

// The object groups every puzzle level shares: the ball, its images, the plunger's images and the
// foreground. Each gives a ready sub-section (or object) to put into a level's object tree; the
// images take the layer and colour of the silhouette section they are put into.

#include "utils/pure/value.hpp"

#include <string_view>

namespace marbellow::kit {

// The ball of every puzzle level.
inline constexpr double kBall = 55;

// The ball's contact sounds: a `material` on the ball with `sfx` "ball".
TablePtr ballMaterial();
// The shadow (fixed, tinted (32, 32, 32)), the ball and the highlight (fixed), in that order.
TablePtr ballImages();
// The level's foreground mesh "/fg/<level>.ser" at the origin, 6 by 5 m.
TablePtr foreground(std::string_view level);

inline constexpr std::string_view kPlungerBase1 = "/obj/plunger-base-1.ser";
inline constexpr std::string_view kPlungerBase2 = "/obj/plunger-base-2.ser";

// The plunger whose head is body `number` * 100, its base image and base body, whether it is
// long (arms also on +21 and +22), and whether the lower arms come before the turned upper ones
// (the common order) or after them (level 1's).
struct PlungerImages {
    int number = 1;
    bool longArms = false;
    std::string_view base = kPlungerBase1;
    double baseBody = 0;
    bool lowerArmsFirst = false;
};
// Head, the upper arms, the same turned by pi and the lower arms (in the order asked), the base.
TablePtr plungerImages(const PlungerImages& plunger);

} // namespace marbellow::kit
