#pragma once

// A sprite showing one picture: a raster image or a vector mesh of the run's asset set.

#include "core/visuals/assets.hpp"
#include "obj/visual/sprite.hpp"

#include <optional>
#include <string>

namespace marbellow::obj {

class Image : public Sprite {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;

    // Shows the named asset, binding it before the old one is released; without a name only
    // the current asset is released and the sprite keeps its last graphic.
    void setImage(std::optional<std::string> file);

    std::optional<double> width, height;
    std::string fill;
    double offsetx = 0, offsety = 0, angle = 0;
    std::optional<std::string> file;
    Asset image;
};

// A text or nil definition value as an optional name.
std::optional<std::string> optionalText(const Value& value);

} // namespace marbellow::obj
