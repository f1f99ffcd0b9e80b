#pragma once

#include "lvl/kit/services.hpp"

#include <memory>
#include <string>

namespace platform {
class Mixer;
}

namespace marbellow::kit {

// A clip of the platform's video playback, for the level modules' `openVideo`; nothing when the
// bytes hold no clip the platform can play.
std::shared_ptr<Video> openPlatformClip(std::string bytes, platform::Mixer& mixer);

} // namespace marbellow::kit
