#pragma once

// The bodies and joints that level and scene code names by id, checked: an id the level's world
// file lacks, or a joint of another kind, raises GameError naming the level, its world file and
// the id, so a map that does not match its level ends the game instead of crashing it.

#include "utils/host/b2d/world.hpp"

#include <string>

namespace marbellow {
class Level;
}

namespace marbellow::checked {

// "level 1 (lvl/ser/1.ser) has no body 26": the message for an id that names no body.
std::string noBody(const Level& level, const Value& id);

b2d::BodyPtr body(const Level& level, b2d::Id id);
b2d::JointPtr joint(const Level& level, b2d::Id id);
// A joint that must be of that kind.
b2d::JointPtr joint(const Level& level, b2d::Id id, b2d::JointType type);
b2d::JointPtr revoluteJoint(const Level& level, b2d::Id id);
b2d::JointPtr prismaticJoint(const Level& level, b2d::Id id);

} // namespace marbellow::checked
