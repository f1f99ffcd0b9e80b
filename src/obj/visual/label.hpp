#pragma once

// A line of text in the large font, `size` metres high whatever the font's pixel size.

#include "obj/visual/sprite.hpp"
#include "platform/graphics/text.hpp"

#include <memory>
#include <string>

namespace marbellow::obj {

class Label : public Sprite {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;

    void setText(std::string_view text);
    const std::string& getText() const { return text; }

    std::string text;
    double size = 0.15;
    std::string align;
    double offsetx = 0, offsety = 0;
    std::shared_ptr<platform::Text> object;
};

} // namespace marbellow::obj
