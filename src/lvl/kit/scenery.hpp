#pragma once

// The layers of a level and the scenery that recurs behind its machines: the sunset sky with its
// sun and shine, the comet, clouds, the ground strip and birds. Each gives a ready object or
// sub-section; a level puts them into its layers in the order its Part draws them.

#include "utils/pure/value.hpp"

#include <initializer_list>
#include <string_view>

namespace marbellow::kit {

// A sub-section on the layer (0 to 5) holding the items.
TablePtr layer(int number, std::initializer_list<Value> items);
// The silhouette section: layer 3, images, black.
TablePtr silhouettes(std::initializer_list<Value> items);

// The sunset sky image, 6 by 5 m, centred at (0, y).
TablePtr sunsetSky(double y = 0);
// The sun at (x, y) and its shine around it, both additive, named "sun" and "shine".
TablePtr sunGlow(double x, double y);
// The story's comet at (x, y) at its stage ("start", "beginning", ...).
TablePtr comet(double x, double y, std::string_view stage);
// The tiled sunset ground strip, 6 m wide, at height y.
TablePtr sunsetGround(double y);

struct Clouds {
    std::string_view image = "/common/cloud1.png";
    double miny = -0.5;
    double maxy = 3;
    int count = 90;
};
TablePtr clouds(const Clouds& clouds = {});

struct Birds {
    int count = 25;
    double miny = -0.2;
    double maxy = 1.8;
    double respawn = 20;
};
TablePtr birds(const Birds& birds = {});

} // namespace marbellow::kit
