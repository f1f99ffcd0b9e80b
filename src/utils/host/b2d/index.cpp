/*
 * Gives bodies and joints ids that the game can look up in both directions. The index is optional:
 * index() creates it, deindex() drops it, and the lookups and setters reach it through ids(),
 * which throws when there is none. Bodies and joints have separate maps, so body 1 and joint 1 can
 * exist together.
 */
#include "utils/host/b2d/world.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

#include <cmath>

namespace marbellow::b2d {

namespace {

std::string idText(Id id) {
    return literal::formatNumber(id);
}

void checkId(Id id) {
    // NaN does not equal even itself, so an entry stored under it could not be found again.
    if (std::isnan(id)) {
        throw GameError("an id must be a number");
    }
}

} // namespace

void World::index() {
    // A second call keeps the ids already given.
    if (!m_index) {
        m_index.emplace();
    }
}

void World::deindex() {
    m_index.reset();
}

const World::Index& World::ids() const {
    if (!m_index) {
        throw GameError("physics world has no id index");
    }
    return *m_index;
}

World::Index& World::ids() {
    if (!m_index) {
        throw GameError("physics world has no id index");
    }
    return *m_index;
}

BodyPtr World::getBody(Id id) const {
    const Index& ix = ids();
    auto it = ix.bodies.find(id);
    return it == ix.bodies.end() ? nullptr : it->second;
}

std::optional<Id> World::getBodyID(const BodyPtr& body) const {
    const Index& ix = ids();
    auto it = ix.bodyIds.find(body);
    // The optional lets a caller tell the id 0 from a body without an id.
    return it == ix.bodyIds.end() ? std::nullopt : std::optional<Id>(it->second);
}

void World::setBodyID(Id id, const BodyPtr& body) {
    Index& ix = ids();
    checkId(id);
    if (!body) {
        ix.bodies.erase(id);
        return;
    }
    // Both directions are tested before either map is written, so a refused call leaves the index
    // as it was.
    if (ix.bodies.contains(id)) {
        throw GameError("body id already taken: " + idText(id));
    }
    if (ix.bodyIds.contains(body)) {
        throw GameError("body exists with another id: " + idText(id));
    }
    ix.bodies.emplace(id, body);
    ix.bodyIds.emplace(body, id);
}

// Gives the lowest free whole number from 1: with bodies 1, 2 and 4 it is 3. Joint ids do not
// count, and nothing is reserved, so a second call before setBodyID gives the same number.
Id World::nextID() const {
    const Index& ix = ids();
    Id id = 1;
    while (ix.bodies.contains(id)) {
        ++id;
    }
    return id;
}

JointPtr World::getJoint(Id id) const {
    const Index& ix = ids();
    auto it = ix.joints.find(id);
    return it == ix.joints.end() ? nullptr : it->second;
}

std::optional<Id> World::getJointID(const JointPtr& joint) const {
    const Index& ix = ids();
    auto it = ix.jointIds.find(joint);
    return it == ix.jointIds.end() ? std::nullopt : std::optional<Id>(it->second);
}

void World::setJointID(Id id, const JointPtr& joint) {
    Index& ix = ids();
    checkId(id);
    if (!joint) {
        ix.joints.erase(id);
        return;
    }
    if (ix.joints.contains(id)) {
        throw GameError("joint id already taken: " + idText(id));
    }
    if (ix.jointIds.contains(joint)) {
        throw GameError("joint exists with another id: " + idText(id));
    }
    ix.joints.emplace(id, joint);
    ix.jointIds.emplace(joint, id);
}

} // namespace marbellow::b2d
