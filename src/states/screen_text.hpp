#pragma once

#include "utils/host/scene/layer.hpp"

#include <string_view>

namespace platform {
class Font;
}

namespace marbellow {

// A text sprite on the layer whose text is centred on x, its top at `top`, drawn at `scale`
// times the font's size.
scene::SpritePtr addCentredText(scene::Layer& layer, platform::Font& font, std::string_view text,
                                double x, double top, double scale = 1);

} // namespace marbellow
