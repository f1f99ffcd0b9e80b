#pragma once

// The default level events (spawn, respawn, teleport, bonus, noreturn, waypoint, callobj,
// skyflash, sound) and the contact sounds of the physics world.

#include "core/level/definition.hpp"

#include <box2d/box2d.h>
#include <optional>
#include <string_view>

namespace platform {
class Source;
}

namespace marbellow {

EventTable defaultEvents();

// The sound group a contact between two materials plays; none for a silent pair. A body
// without material counts as "none".
std::optional<std::string_view> contactSound(std::string_view a, std::string_view b);

// The begin-contact handler every level's world calls: plays the pair's sound when the bodies
// meet faster than 1/8 m/s, at min(v / 8, 1) volume, placed at the contact point.
void beginContact(Level& lvl, b2Fixture* a, b2Fixture* b, b2Contact* contact);

// Places a playing sound: x / 6, y / 3 and z clamped to -1..1, as mixer position (x, z, y).
void placeSound(const Value& source, double x, double y, double z);
void placeSource(platform::Source& source, double x, double y, double z);

// Moves a body to (x, y) at angle a and stops it; with shine and sound when it sat in the
// visible middle of the scene.
void teleport(Level& lvl, const Value& id, double x, double y, double a);

} // namespace marbellow
