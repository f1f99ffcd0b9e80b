/*
 * Builds a text graphic and hands it to a new sprite on the given layer.
 */
#include "states/screen_text.hpp"

#include "platform/graphics/text.hpp"
#include "utils/host/scene/sprite.hpp"

#include <memory>

namespace marbellow {

scene::SpritePtr addCentredText(scene::Layer& layer, platform::Font& font, std::string_view text,
                                double x, double top, double scale) {
    auto shown = std::make_shared<platform::Text>(font, text);
    platform::Placement placement;
    placement.sx = scale;
    placement.sy = scale;
    // The origin is in unscaled text units: a text 200 wide gets 100, and scaling around that
    // point keeps it centred.
    placement.ox = shown->width() / 2;
    scene::SpritePtr sprite = layer.newSprite(x, top);
    sprite->setGraphic(std::move(shown), placement);
    return sprite;
}

} // namespace marbellow
