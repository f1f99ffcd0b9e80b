#pragma once

#include <string>

namespace platform {

// The operating system's name as the game compares it: "Windows", "OS X", "Linux", "Android",
// "iOS", or the platform's own name for any other.
std::string osName();
// The platform layer's version, three whole numbers joined by points ("2.26.5").
std::string hostVersion();
// Whether the program is one executable that carries the game data (never, on this platform).
bool fused();

} // namespace platform
