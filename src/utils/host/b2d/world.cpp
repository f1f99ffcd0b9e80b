/*
 * Keeps shared handles in step with the Box2D objects they stand for. Creation checks its input,
 * makes a handle, stores the handle's address in the Box2D object's user data and adds the handle
 * to the world's list, which keeps it alive while the object exists. Destruction runs the other
 * way: Box2D frees the object, then the forget functions null the handle's pointer and take it off
 * the list, so later calls through raw() raise GameError. Joints and fixtures that Box2D destroys
 * along with a body reach the same functions through the listener. Gear joints must go before the
 * joints they link.
 */
#include "utils/host/b2d/world.hpp"

#include "utils/host/b2d/check.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>

namespace marbellow::b2d {

// Box2D tells it about the joints and fixtures that go with a destroyed body.
class World::Listener : public b2DestructionListener {
  public:
    explicit Listener(World& world) : m_owner(world) {}
    // Called while the joint still exists, so its user data can be read. Box2D reports joints lost
    // with their body here, but not those passed to DestroyJoint, whose callers must call
    // forgetJoint themselves.
    void SayGoodbye(b2Joint* joint) override {
        if (Joint* handle = World::handleOf(joint)) {
            m_owner.forgetJoint(*handle);
        }
    }
    void SayGoodbye(b2Fixture* fixture) override {
        // A fixture without a handle is skipped; forgetting the handle that owns a twin clears
        // both pointers.
        if (Fixture* handle = World::handleOf(fixture)) {
            World::forgetFixture(*handle);
        }
    }

  private:
    World& m_owner;
};

World::World(double gx, double gy)
    : m_world(std::make_unique<b2World>(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)))),
      m_listener(std::make_unique<Listener>(*this)) {
    m_world->SetDestructionListener(m_listener.get());
}

World::~World() {
    release();
}

void World::unload() {
    // Handles must be marked before the assignment below frees the old b2World, or they would keep
    // pointers into it. The new world starts with zero gravity and needs the listener attached
    // again.
    release();
    m_world = std::make_unique<b2World>(b2Vec2(0, 0));
    m_world->SetDestructionListener(m_listener.get());
}

void World::release() {
    deindex();
    // Taking entries from the back means no other entry has to change its slot. The loop ends
    // because each listed joint still has its Box2D pointer, so forgetJoint removes it.
    while (!m_joints.empty()) {
        forgetJoint(*m_joints.back());
    }
    while (!m_bodies.empty()) {
        // A copy of the pointer, since forgetBody drops the list's reference while the handle is
        // in use. Fixtures are marked first because forgetBody clears the vector they are read
        // from.
        BodyPtr body = m_bodies.back();
        for (const FixturePtr& f : body->m_fixtures) {
            forgetFixture(*f);
        }
        forgetBody(*body);
    }
    // The ground body belongs to the b2World being given up; after unload, ground() must make a
    // new one.
    m_ground = nullptr;
}

void World::setGravity(double gx, double gy) {
    m_world->SetGravity(b2Vec2(checked(gx, "gravity"), checked(gy, "gravity")));
}

void World::step(double dt, int velocityIterations, int positionIterations) {
    // Refuses a nested step, such as one started from a contact callback.
    checkUnlocked("step");
    m_world->Step(static_cast<float>(dt), velocityIterations, positionIterations);
}

void World::checkUnlocked(std::string_view what) const {
    if (m_world->IsLocked()) {
        throw GameError("physics world is stepping: cannot " + std::string(what) + " now");
    }
}

// User data holds the handle's address, or zero for objects made without a handle, which gives
// null. The address stays good because the world's list owns the handle until the object is
// forgotten.
Body* World::handleOf(const b2Body* body) {
    return reinterpret_cast<Body*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}
Fixture* World::handleOf(const b2Fixture* fixture) {
    return reinterpret_cast<Fixture*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
Joint* World::handleOf(const b2Joint* joint) {
    return reinterpret_cast<Joint*>(const_cast<b2Joint*>(joint)->GetUserData().pointer);
}

std::vector<BodyPtr> World::bodies() const {
    std::vector<BodyPtr> out;
    // Walks Box2D's own list because m_bodies loses its creation order when forgetBody swaps
    // entries. The ground body has no handle and is left out.
    for (const b2Body* b = m_world->GetBodyList(); b; b = b->GetNext()) {
        if (Body* handle = handleOf(b)) {
            out.push_back(handle->shared_from_this());
        }
    }
    return out;
}

std::vector<JointPtr> World::joints() const {
    std::vector<JointPtr> out;
    for (const b2Joint* j = m_world->GetJointList(); j; j = j->GetNext()) {
        if (Joint* handle = handleOf(j)) {
            out.push_back(handle->shared_from_this());
        }
    }
    return out;
}

b2Body* World::ground() {
    if (!m_ground) {
        // Made on first use with the default definition: static, at the origin and with no user
        // data, so handleOf returns null for it.
        b2BodyDef def;
        m_ground = m_world->CreateBody(&def);
    }
    return m_ground;
}

b2Body* World::liveBody(const BodyPtr& body, std::string_view what) const {
    if (!body) {
        throw GameError(std::string(what) + " is missing");
    }
    if (body->isDestroyed()) {
        throw GameError(std::string(what) + " was destroyed");
    }
    if (body->m_world != this) {
        throw GameError(std::string(what) + " belongs to another world");
    }
    return body->m_body;
}

BodyPtr World::newBody(std::string_view type, double x, double y) {
    b2BodyDef def;
    if (type == "static") {
        def.type = b2_staticBody;
    } else if (type == "dynamic") {
        def.type = b2_dynamicBody;
    } else if (type == "kinematic") {
        def.type = b2_kinematicBody;
    } else {
        throw GameError("unknown body type: " + std::string(type));
    }
    def.position.Set(checked(x, "body x"), checked(y, "body y"));
    // Comes before the handle is made, so a refused call leaves nothing behind in the list.
    checkUnlocked("create a body");
    auto body = std::make_shared<Body>();
    body->m_world = this;
    // The index push_back is about to fill; forgetBody relies on m_bodies[m_slot] being this body.
    body->m_slot = m_bodies.size();
    def.userData.pointer = reinterpret_cast<uintptr_t>(body.get());
    body->m_body = m_world->CreateBody(&def);
    m_bodies.push_back(body);
    return body;
}

void World::destroyGearsOf(Joint& joint) {
    // A copy, because forgetJoint erases each gear from joint.m_gears during the loop.
    const std::vector<Joint*> gears = joint.m_gears;
    for (Joint* gear : gears) {
        JointPtr keep = gear->shared_from_this();
        m_world->DestroyJoint(gear->m_joint);
        forgetJoint(*gear);
    }
}

void World::destroyBody(const BodyPtr& body) {
    b2Body* raw = liveBody(body, "body");
    checkUnlocked("destroy a body");
    // A gear outliving one of its joints would read freed memory: gears go first.
    for (b2JointEdge* e = raw->GetJointList(); e;) {
        Joint* handle = handleOf(e->joint);
        // Steps on before anything is destroyed. Destroying gears may free the edge now held in e,
        // so the walk then restarts from the head; it still ends, since that joint has no gears
        // left.
        e = e->next;
        if (handle && !handle->m_gears.empty()) {
            destroyGearsOf(*handle);
            e = raw->GetJointList();
        }
    }
    // The caller's reference may be to a pointer that is cleared on the way; this copy keeps the
    // handle alive to the end.
    BodyPtr keep = body;
    m_world->DestroyBody(raw);
    for (const FixturePtr& f : keep->m_fixtures) {
        forgetFixture(*f);
    }
    forgetBody(*keep);
}

void World::destroyJoint(const JointPtr& joint) {
    if (!joint || joint->isDestroyed() || joint->m_world != this) {
        throw GameError("joint to destroy is missing, destroyed or of another world");
    }
    checkUnlocked("destroy a joint");
    destroyGearsOf(*joint);
    JointPtr keep = joint;
    m_world->DestroyJoint(keep->m_joint);
    forgetJoint(*keep);
}

namespace {

void checkLimits(float lower, float upper) {
    // Equal limits pass, so the pair 0 and 0 is accepted, while lower 0.5 with upper -0.5 raises.
    if (lower > upper) {
        throw GameError("joint lower limit is above its upper limit");
    }
}

// What the joint constructors and their setters would assert on.
void checkJointDef(const b2JointDef& def) {
    // The casts below trust def.type to match the real definition struct. Gears also need linked
    // joints with handles, because newJoint dereferences handleOf for both.
    if (def.type == e_gearJoint) {
        const auto& d = static_cast<const b2GearJointDef&>(def);
        for (const b2Joint* j : {d.joint1, d.joint2}) {
            if (!j || !World::handleOf(j) ||
                (j->GetType() != e_revoluteJoint && j->GetType() != e_prismaticJoint)) {
                throw GameError("a gear joint links two revolute or prismatic joints");
            }
        }
    }
    if (!def.bodyA || !def.bodyB || def.bodyA == def.bodyB) {
        throw GameError("a joint needs two different bodies");
    }
    switch (def.type) {
    case e_revoluteJoint: {
        const auto& d = static_cast<const b2RevoluteJointDef&>(def);
        checkLimits(d.lowerAngle, d.upperAngle);
        break;
    }
    case e_prismaticJoint: {
        const auto& d = static_cast<const b2PrismaticJointDef&>(def);
        checkLimits(d.lowerTranslation, d.upperTranslation);
        // Written as a negated comparison so that NaN is refused along with a zero-length axis;
        // the pulley ratio and mouse force tests work the same way.
        if (!(d.localAxisA.Length() > b2_epsilon)) {
            throw GameError("prismatic joint axis has no length");
        }
        break;
    }
    case e_pulleyJoint:
        if (!(static_cast<const b2PulleyJointDef&>(def).ratio > b2_epsilon)) {
            throw GameError("pulley joint ratio must be positive");
        }
        break;
    case e_mouseJoint: {
        const auto& d = static_cast<const b2MouseJointDef&>(def);
        if (!d.target.IsValid() || !(d.maxForce >= 0)) {
            throw GameError("mouse joint needs a finite target and a force of at least 0");
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

JointPtr World::newJoint(b2JointDef& def, JointType type) {
    checkJointDef(def);
    checkUnlocked("create a joint");
    auto joint = std::make_shared<Joint>();
    joint->m_world = this;
    joint->m_type = type;
    joint->m_slot = m_joints.size();
    def.userData.pointer = reinterpret_cast<uintptr_t>(joint.get());
    joint->m_joint = m_world->CreateJoint(&def);
    m_joints.push_back(joint);
    if (def.type == e_gearJoint) {
        const auto& d = static_cast<const b2GearJointDef&>(def);
        // The gear owns its linked joints' handles, while they point back with raw pointers, which
        // avoids an ownership cycle. forgetJoint must remove those back pointers before the gear's
        // handle goes.
        joint->m_gearA = handleOf(d.joint1)->shared_from_this();
        joint->m_gearB = handleOf(d.joint2)->shared_from_this();
        joint->m_gearA->m_gears.push_back(joint.get());
        joint->m_gearB->m_gears.push_back(joint.get());
    }
    return joint;
}

void World::forgetBody(Body& body) {
    // Makes a second call harmless: the slot is out of date after the first and could name another
    // body.
    if (!body.m_body) {
        return;
    }
    body.m_body = nullptr;
    body.m_fixtures.clear();
    const std::size_t slot = body.m_slot;
    // Removes in constant time by moving the last body into the gap. With four bodies and slot 1,
    // the body from slot 3 moves to 1, has its m_slot set to 1, and the list shrinks to three.
    std::swap(m_bodies[slot], m_bodies.back());
    m_bodies[slot]->m_slot = slot;
    m_bodies.pop_back();
}

void World::forgetJoint(Joint& joint) {
    if (!joint.m_joint) {
        return;
    }
    // The list may hold the last reference, so this one keeps the joint valid until the function
    // returns.
    JointPtr keep = joint.shared_from_this();
    joint.m_joint = nullptr;
    for (const JointPtr& linked : {joint.m_gearA, joint.m_gearB}) {
        if (linked) {
            auto& gears = linked->m_gears;
            gears.erase(std::remove(gears.begin(), gears.end(), &joint), gears.end());
        }
    }
    joint.m_gearA.reset();
    joint.m_gearB.reset();
    const std::size_t slot = joint.m_slot;
    std::swap(m_joints[slot], m_joints.back());
    m_joints[slot]->m_slot = slot;
    m_joints.pop_back();
}

void World::forgetFixture(Fixture& fixture) {
    fixture.m_fixture = nullptr;
    fixture.m_twin = nullptr;
}

b2Body* Body::raw() const {
    if (!m_body) {
        throw GameError("body was destroyed");
    }
    return m_body;
}

World& Body::world() const {
    // Called for its check: m_world is not cleared when the body is destroyed, so it must not be
    // followed before the body is known to be live.
    raw();
    return *m_world;
}

void Body::checkUnlocked() const {
    world().checkUnlocked("change a body");
}

b2Fixture* Fixture::raw() const {
    if (!m_fixture) {
        throw GameError("fixture was destroyed");
    }
    return m_fixture;
}

BodyPtr Fixture::body() const {
    raw();
    // The link is weak because the body already holds its fixtures by shared pointer.
    return m_body.lock();
}

b2Joint* Joint::raw() const {
    if (!m_joint) {
        // The type name comes from m_type, which survives destruction, so the message can still
        // give it.
        throw GameError(std::string(typeName()) + " joint was destroyed");
    }
    return m_joint;
}

std::string_view jointTypeName(JointType type) {
    switch (type) {
    case JointType::Revolute:
        return "revolute";
    case JointType::Prismatic:
        return "prismatic";
    case JointType::Distance:
        return "distance";
    case JointType::Rope:
        return "rope";
    case JointType::Pulley:
        return "pulley";
    case JointType::Gear:
        return "gear";
    case JointType::Weld:
        return "weld";
    case JointType::Friction:
        return "friction";
    case JointType::Wheel:
        return "wheel";
    case JointType::Mouse:
        return "mouse";
    }
    // Reached just for a value outside the enumerators.
    return "joint";
}

std::string_view Joint::typeName() const {
    return jointTypeName(m_type);
}

} // namespace marbellow::b2d
