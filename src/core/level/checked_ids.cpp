/*
 * Looks bodies and joints up by id in a level's world and turns a missing or destroyed one into a
 * GameError, so callers get a non-null pointer and need no test of their own. The lookups that
 * want a joint of one kind go through the plain joint lookup first. Messages take the title and
 * map name from the level's data, which is read only once a lookup has failed.
 */
#include "core/level/checked_ids.hpp"

#include "core/level/level.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

#include <cmath>

namespace marbellow::checked {

namespace {

// Titles, map names and ids as the level data holds them.
std::string textOf(const Value& v) {
    if (const std::string* s = v.string()) {
        return *s;
    }
    // NaN and infinities, like nil or a table, fall through to the type name.
    if (const double* n = v.number(); n && std::isfinite(*n)) {
        return literal::formatNumber(*n);
    }
    return std::string(v.typeName());
}

// "level 1 (lvl/ser/1.ser)".
std::string describe(const Level& level) {
    return "level " + textOf(level.data->get("title")) + " (lvl/ser/" +
           textOf(level.data->get("map")) + ")";
}

} // namespace

std::string noBody(const Level& level, const Value& id) {
    return describe(level) + " has no body " + textOf(id);
}

b2d::BodyPtr body(const Level& level, b2d::Id id) {
    // An unindexed world is not asked at all; its ids count as missing.
    b2d::BodyPtr found = level.world->isIndexed() ? level.world->getBody(id) : nullptr;
    if (!found) {
        throw GameError(noBody(level, id));
    }
    if (found->isDestroyed()) {
        throw GameError(describe(level) + ": body " + textOf(id) + " was destroyed");
    }
    return found;
}

b2d::JointPtr joint(const Level& level, b2d::Id id) {
    b2d::JointPtr found = level.world->isIndexed() ? level.world->getJoint(id) : nullptr;
    if (!found) {
        throw GameError(describe(level) + " has no joint " + textOf(id));
    }
    if (found->isDestroyed()) {
        throw GameError(describe(level) + ": joint " + textOf(id) + " was destroyed");
    }
    return found;
}

b2d::JointPtr joint(const Level& level, b2d::Id id, b2d::JointType type) {
    // Throws for a missing joint, so `found` is non-null when its type is read.
    b2d::JointPtr found = joint(level, id);
    if (found->type() != type) {
        throw GameError(describe(level) + ": joint " + textOf(id) + " is a " +
                        std::string(found->typeName()) + " joint, not a " +
                        std::string(b2d::jointTypeName(type)) + " joint");
    }
    return found;
}

b2d::JointPtr revoluteJoint(const Level& level, b2d::Id id) {
    return joint(level, id, b2d::JointType::Revolute);
}

b2d::JointPtr prismaticJoint(const Level& level, b2d::Id id) {
    return joint(level, id, b2d::JointType::Prismatic);
}

} // namespace marbellow::checked
