/*
 * Reports the platform's name and the SDL version as plain strings.
 */
#include "platform/system.hpp"

#include <SDL.h>
#include <string_view>

namespace platform {

std::string osName() {
    std::string_view name = SDL_GetPlatform();
    if (name == "Mac OS X") {
        return "OS X";
    }
    return std::string(name);
}

std::string hostVersion() {
    SDL_version version;
    // Asks the SDL library in use at run time, not the headers compiled against.
    SDL_GetVersion(&version);
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.patch);
}

bool fused() {
    return false;
}

} // namespace platform
