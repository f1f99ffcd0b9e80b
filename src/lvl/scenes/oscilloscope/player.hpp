#pragma once

// The music player's events, each in the file of its concern: the playlist (playing an entry of
// "/music/", the automatic next track), the gestures on the screen and the two knobs.

#include "core/level/level.hpp"
#include "lvl/kit/services.hpp"

#include <span>

namespace marbellow::oscilloscope {

inline constexpr std::string_view kFolder = "/music/";

// `play(k, step)`: lists the folder and plays its k-th entry; an entry that cannot be decoded is
// skipped, going on by `step` (1 when absent, -1 towards the first entry).
Value play(Level& level, const kit::Services& services, std::span<const Value> args);
// `swipe(direction)`: "left" or "down" plays the entry before, "right" or "up" the one after.
Value swipe(Level& level, std::span<const Value> args);
// `longpress()`: pauses or resumes the stream.
Value longpress(Level& level, const kit::Services& services);
// Starts the next entry once the stream has been silent for a second, unless it is paused.
void playNextAfterSilence(Level& level, double dt);

// `beginTouch(object, id)` and `endTouch(object, id)` on the screen; `update`'s gesture tracking.
void beginGesture(Level& level, std::span<const Value> args);
void endGesture(Level& level, std::span<const Value> args);
void trackGesture(Level& level);

// `endTouch(object, id)` on a knob: a flick steps its menu.
void stepKnob(Level& level, std::span<const Value> args);

} // namespace marbellow::oscilloscope
