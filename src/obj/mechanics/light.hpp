#pragma once

// Switches and places the level's one light source. All light objects of a level share it:
// enabling one gives the source this object's image, colour, alpha and radius, disabling any one
// switches it off, and every enabled one moves it to its body or to (`x`, `y`) at every frame.

#include "obj/base.hpp"

#include <array>
#include <optional>
#include <string>

namespace marbellow::obj {

class Light : public Base {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void sync(double dt) override;
    // On or off; nothing when already so. A level without a light source cannot switch one on.
    void enable(bool on);

    std::optional<std::string> light; // image path
    double radius = 1;                // metres
    std::array<double, 3> color{255, 255, 255};
    double alpha = 1;
    bool enabled = false;
    std::optional<double> x, y; // metres, when there is no body
    Value id;
};

} // namespace marbellow::obj
