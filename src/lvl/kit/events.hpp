#pragma once

// What level handlers share: the level time, motors and bodies by id, the ball, tips and sounds,
// the press and release times, named objects of a known class, and the names of the standard
// level-data keys and object states, so that a misspelled one fails to compile.

#include "core/level/checked_ids.hpp"
#include "core/level/definition.hpp"
#include "core/level/level.hpp"
#include "utils/pure/error.hpp"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace marbellow::kit {

// Level-data keys that the standard events, the runner and the soundtrack keep.
namespace key {
inline constexpr std::string_view time = "time";
inline constexpr std::string_view complete = "complete";
inline constexpr std::string_view bonus = "bonus";
inline constexpr std::string_view noreturn = "noreturn";
inline constexpr std::string_view waypoint = "waypoint";
inline constexpr std::string_view nloss = "nloss";
inline constexpr std::string_view nextlevel = "nextlevel";
inline constexpr std::string_view lastpress = "lastpress";
inline constexpr std::string_view lastrelease = "lastrelease";
} // namespace key

// The `state` texts of the interactive objects.
namespace state {
inline constexpr std::string_view idle = "idle";
inline constexpr std::string_view dragging = "dragging";
inline constexpr std::string_view pressed = "pressed";
inline constexpr std::string_view open = "open";
inline constexpr std::string_view closing = "closing";
inline constexpr std::string_view closed = "closed";
inline constexpr std::string_view active = "active";
inline constexpr std::string_view inactive = "inactive";
inline constexpr std::string_view waiting = "waiting";
inline constexpr std::string_view attached = "attached";
inline constexpr std::string_view detached = "detached";
inline constexpr std::string_view destroyed = "destroyed";
} // namespace state

// Seconds since the level was built.
double levelTime(const Level& lvl);
// Whether the level-data key counts as true; its number, if it is one.
bool isSet(const Level& lvl, std::string_view key);
std::optional<double> numberAt(const Level& lvl, std::string_view key);

// Switches the motors of joints of that kind; an id without a joint of that kind raises GameError
// naming the level and the id.
void setMotors(Level& lvl, b2d::JointType kind, std::initializer_list<b2d::Id> joints, bool on);
// An inactive body stays where it is and takes no part in the simulation.
void setActive(Level& lvl, b2d::Id body, bool on);
// The level data's `ball` (55 when unset).
void setBallActive(Level& lvl, bool on);

// A balloon for `seconds` with the locale key's text, at the body, beyond the offset (metres, y
// up). The runner ignores it while hints are off or a tip still has time left.
struct Tip {
    double seconds = 3;
    std::string_view key;
    b2d::Id body = 0;
    double ox = 0;
    double oy = 0;
};
void showTip(Level& lvl, const Tip& tip);
// A `ready` handler that shows the tip each time the event comes with true.
void tipWhenReady(LevelDef& def, const Tip& tip);
// Hides the tip on screen, and suppresses tips for the seconds when given.
void hideTip(Level& lvl, std::optional<double> seconds = std::nullopt);
void playSound(Level& lvl, std::string_view group);

// Handlers of `beginTouch` and `endTouch` that record `lastpress` and `lastrelease` (the level
// time) whichever interactive object was touched.
void recordTouches(LevelDef& def);
// Seconds since the latest press while it is held, else since the latest release, else since
// the level was built.
double idleTime(const Level& lvl);

// "level 1 has no plunger named "plunger"": the message for a named object that is missing or of
// another class.
std::string noObject(const Level& lvl, std::string_view type, std::string_view name);

// The level's object of that name and class (`T::info` names the class); GameError otherwise.
template <typename T>
T& object(const Level& lvl, std::string_view name) {
    auto* found = dynamic_cast<T*>(lvl.object(Value(name)));
    if (!found) {
        throw GameError(noObject(lvl, T::info.name, name));
    }
    return *found;
}

} // namespace marbellow::kit
