/*
 * Describes the title's grass and animates it from one shared table. A level first puts the
 * records from titleGrass into its objects; rustleTitleGrass then finds the sprites by the same
 * names and sets their widths. The sway depends on the time passed in alone, so nothing is stored
 * between calls.
 */
#include "lvl/kit/title_grass.hpp"

#include "lvl/builder.hpp"
#include "lvl/kit/events.hpp"
#include "obj/visual/sprite.hpp"

#include <cmath>

namespace marbellow::kit {

namespace {

// One tuft's record values; `size` serves as both width and height.
struct Tuft {
    const char* name;
    const char* file;
    double x, y, size, oy;
};

// Both functions walk this table, so a new row is drawn and swayed alike. Its place in the table
// also sets its phase.
constexpr Tuft kTufts[] = {
    {"plant1", "/obj/grass-1.ser", 0.9, -1.2, 0.4, 0.2},
    {"plant2", "/obj/grass-2.ser", 1.2, -1.1, 0.5, 0.25},
    {"plant3", "/obj/grass-2.ser", 1.5, -1.3, 0.6, 0.3},
    {"plant4", "/obj/grass-1.ser", 1.6, -1.2, 0.5, 0.25},
    {"plant5", "/obj/grass-2.ser", 2.0, -1.3, 0.6, 0.3},
    {"plant6", "/obj/grass-1.ser", 2.5, -1.3, 0.5, 0.35},
};

} // namespace

std::vector<Value> titleGrass() {
    std::vector<Value> tufts;
    for (const Tuft& tuft : kTufts) {
        tufts.push_back(lvl::rec({{"type", "image"},
                                  {"name", tuft.name},
                                  {"file", tuft.file},
                                  {"x", tuft.x},
                                  {"y", tuft.y},
                                  {"w", tuft.size},
                                  {"h", tuft.size},
                                  {"oy", tuft.oy}}));
    }
    return tufts;
}

void rustleTitleGrass(const Level& lvl, double t) {
    for (std::size_t i = 0; i < std::size(kTufts); ++i) {
        // Neighbours are one radian apart, so the tufts don't move in step.
        const double phase = t + static_cast<double>(i + 1);
        // The sine is mapped from -1..1 to a horizontal scale of 0.8..1, with 0.9 at its middle;
        // the height stays at 1. A level without a tuft of that name raises GameError.
        object<obj::Sprite>(lvl, kTufts[i].name)
            .sprite->setScale(0.8 + 0.2 * (std::sin(phase) + 1) / 2, 1);
    }
}

} // namespace marbellow::kit
