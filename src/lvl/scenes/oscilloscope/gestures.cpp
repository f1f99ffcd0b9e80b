/*
 * Turns the touches on the screen into `swipe` and `longpress` events. The gesture lives in the
 * level's data: `beginGesture` stores the finger, its position and the time, `trackGesture`
 * compares them with the present at each update, and `endGesture` clears them. A press becomes
 * either a swipe or a long press; a swipe can fire again, a long press ends the tracking until the
 * next touch.
 */
#include "lvl/kit/events.hpp"
#include "lvl/scenes/oscilloscope/player.hpp"
#include "obj/interactive/interactive.hpp"

#include <cmath>

namespace marbellow::oscilloscope {

namespace {

// A move beyond this, in metres along either axis, is a swipe.
constexpr double kSwipe = 0.2;
// Held this long in seconds without a swipe, a press is a long press.
constexpr double kLongPress = 0.2;

obj::Interactive& surface(const Level& level) {
    return kit::object<obj::Interactive>(level, "surface");
}

// Compares object identity, so touches on the knobs, which arrive through the same events, are
// turned away.
bool onSurface(const Level& level, std::span<const Value> args) {
    return !args.empty() && args[0].ref().get() == &surface(level);
}

void clearGesture(Level& level) {
    for (const char* field : {"touch", "ix", "iy", "last"}) {
        level.data->set(field, Value());
    }
}

} // namespace

// The first finger owns the gesture: while `touch` is set, further ones are ignored, and
// `endGesture` accepts only the same id.
void beginGesture(Level& level, std::span<const Value> args) {
    if (!onSurface(level, args) || args.size() < 2 || !level.data->get("touch").isNil()) {
        return;
    }
    const auto at = surface(level).getTouch();
    if (!at) {
        return;
    }
    level.data->set("state", "press");
    level.data->set("touch", args[1]);
    level.data->set("ix", at->x);
    level.data->set("iy", at->y);
    level.data->set("last", kit::levelTime(level));
}

void endGesture(Level& level, std::span<const Value> args) {
    if (!onSurface(level, args) || args.size() < 2 || level.data->get("touch").isNil() ||
        !(args[1] == level.data->get("touch"))) {
        return;
    }
    level.data->set("state", "release");
    clearGesture(level);
}

void trackGesture(Level& level) {
    if (level.data->get("touch").isNil()) {
        return;
    }
    const std::string* state = level.data->get("state").string();
    if (!state || (*state != "press" && *state != "swipe")) {
        return;
    }
    if (const auto at = surface(level).getTouch()) {
        // Start minus present, so x going from 0.5 to 0.8 gives dx = -0.3 and "right".
        const double dx = level.data->get("ix").asNumber() - at->x;
        const double dy = level.data->get("iy").asNumber() - at->y;
        if (std::abs(dx) > kSwipe || std::abs(dy) > kSwipe) {
            level.data->set("state", "swipe");
            // The present point becomes the new start, so one long drag fires a swipe for each
            // further stretch beyond `kSwipe` instead of one at every update.
            level.data->set("ix", at->x);
            level.data->set("iy", at->y);
            if (std::abs(dy) > kSwipe) {
                level.event("swipe", dy > 0 ? "up" : "down");
            }
            if (std::abs(dx) > kSwipe) {
                level.event("swipe", dx > 0 ? "left" : "right");
            }
        }
    }
    // Read again because the block above may just have made this a swipe, which must not count as
    // a long press too.
    const std::string* now = level.data->get("state").string();
    if (now && *now == "press" &&
        kit::levelTime(level) - level.data->get("last").asNumber() > kLongPress) {
        level.data->set("state", "longpress");
        level.event("longpress");
    }
}

} // namespace marbellow::oscilloscope
