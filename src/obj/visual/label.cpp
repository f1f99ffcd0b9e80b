/*
 * Shows a string as a sprite graphic scaled to a height in metres. Creation reads the placement
 * keys and makes the text object before it calls setText, which measures the string, derives scale
 * and origin and hands the object to the sprite. Later calls of setText take the same path, so the
 * alignment is worked out anew for each string.
 */
#include "obj/visual/label.hpp"

#include "obj/media.hpp"
#include "platform/graphics/font.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::obj {

namespace {

const DefKey kLabelKeys[] = {
    {"text", ""}, {"size", 0.15}, {"align", "center"}, {"ox", 0.0}, {"oy", 0.0}, {"valign", {}},
};

Value setTextMethod(Base& self, std::span<const Value> args) {
    // A missing or non-text argument clears the label.
    const std::string* text = args.empty() ? nullptr : args[0].string();
    static_cast<Label&>(self).setText(text ? std::string_view(*text) : std::string_view());
    return {};
}

Value getTextMethod(Base& self, std::span<const Value>) {
    return Value(static_cast<Label&>(self).getText());
}

const Method kLabelMethods[] = {{"setText", setTextMethod}, {"getText", getTextMethod}};

} // namespace

const ClassInfo Label::info{"label", &Sprite::info, Call::none, kLabelKeys, kLabelMethods};

void Label::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Sprite::create(level, def, args);
    offsetx = key("ox").asNumber();
    offsety = key("oy").asNumber();
    size = key("size").asNumber();
    align = key("align").isString() ? key("align").asString() : std::string();
    platform::Font* font = media().large;
    if (!font) {
        throw GameError("label without the large font");
    }
    object = std::make_shared<platform::Text>(*font);
    const Value given = key("text");
    setText(given.isString() ? std::string_view(given.asString()) : std::string_view());
}

void Label::setText(std::string_view next) {
    text.assign(next);
    const platform::Font& font = object->font();
    const double h = font.height();
    const double w = font.width(text);
    platform::Placement at;
    at.x = offsetx;
    at.y = offsety;
    at.sx = at.sy = size / h;
    // The origin is in unscaled font units: a text 200 wide gets 100 when centred and 200 when
    // right-aligned, so that it ends at offsetx. Other values of align, the empty string included,
    // start it there.
    at.ox = align == "center" ? w / 2 : (align == "right" ? w : 0);
    at.oy = h / 2;
    object->set(text);
    sprite->setGraphic(object, at);
}

} // namespace marbellow::obj
