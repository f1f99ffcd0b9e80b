#pragma once

#include "jingle.hpp"
#include "painter.hpp"

#include <array>

namespace videomaker {

inline constexpr int kClipWidth = 320;
inline constexpr int kClipHeight = 240;
inline constexpr int kClipFps = 25;
inline constexpr int kClipRate = 22050;

// One backglass clip: a little commercial for a made-up product, its picture drawn for a time in
// seconds and its tune laid out once.
struct Clip {
    const char* name;
    double seconds;
    void (*picture)(Painter& paint, double t);
    void (*sound)(Jingle& sound);
};

// The four clips the pinball table picks from.
const std::array<Clip, 4>& clips();

} // namespace videomaker
