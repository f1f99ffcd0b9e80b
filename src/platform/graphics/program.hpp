#pragma once

#include <string>
#include <string_view>

namespace platform {

// Links the shared vertex stage with a fragment stage built around `effect` (see Shader). Returns
// the GL program, or 0 with the build log in `error`.
unsigned buildProgram(std::string_view effect, std::string* error);

// Locations fixed by the shared vertex stage.
inline constexpr unsigned attributePosition = 0;
inline constexpr unsigned attributeTexcoord = 1;
inline constexpr unsigned attributeColor = 2;
inline constexpr const char* projectionUniform = "uProjection";

} // namespace platform
