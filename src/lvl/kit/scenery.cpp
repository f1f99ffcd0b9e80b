/*
 * Describes recurring scenery as records, ready to nest inside a level's layers. The layer and
 * silhouette functions make the outer sections, and the rest make the items that go into them.
 * Clouds and birds take a settings struct whose defaults suit a plain call, so a level names just
 * what differs.
 */
#include "lvl/kit/scenery.hpp"

#include "lvl/builder.hpp"

namespace marbellow::kit {

using lvl::rec;
using lvl::rgb;

TablePtr layer(int number, std::initializer_list<Value> items) {
    return rec({{"layer", number}}, items);
}

// The type and the black colour stand on the section, so its items can leave them out.
TablePtr silhouettes(std::initializer_list<Value> items) {
    return rec({{"layer", 3}, {"type", "image"}, {"color", rgb(0, 0, 0)}}, items);
}

TablePtr sunsetSky(double y) {
    TablePtr sky = rec({{"type", "image"}, {"file", "/bg/sunset1g.png"}, {"w", 6}, {"h", 5}});
    // At y = 0 the key is left out of the record.
    if (y != 0) {
        sky->set("y", y);
    }
    return sky;
}

// Sun and shine are the same picture at one shared position, additive through the outer record.
// They differ in scale, 0.3 against 2.5, and the shine's alpha of 0.25 keeps the large one faint.
TablePtr sunGlow(double x, double y) {
    return rec(
        {{"type", "image"}, {"file", "/common/light.png"}, {"x", x}, {"y", y}, {"bm", "add"}},
        {rec({{"name", "sun"}, {"scale", 0.3}}),
         rec({{"name", "shine"}, {"scale", 2.5}, {"alpha", 0.25}})});
}

TablePtr comet(double x, double y, std::string_view stage) {
    return rec({{"type", "comet"}, {"x", x}, {"y", y}, {"stage", stage}});
}

TablePtr sunsetGround(double y) {
    return rec(
        {{"type", "image"}, {"file", "/bg/sunset1h.png"}, {"y", y}, {"w", 6}, {"fill", "tile"}});
}

TablePtr clouds(const Clouds& clouds) {
    return rec({{"type", "clouds"},
                {"image", clouds.image},
                {"miny", clouds.miny},
                {"maxy", clouds.maxy},
                {"count", clouds.count}});
}

TablePtr birds(const Birds& birds) {
    return rec({{"type", "birds"},
                {"count", birds.count},
                {"miny", birds.miny},
                {"maxy", birds.maxy},
                {"respawn", birds.respawn}});
}

} // namespace marbellow::kit
