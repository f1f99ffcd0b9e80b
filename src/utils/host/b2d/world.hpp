#pragma once

// The physics kit: the game's layer over Box2D. Units are metres, kilograms, seconds and radians
// (counter-clockwise), world y up. The game reaches bodies, joints and fixtures only through the
// handles below: a handle outlives what it names and reports when Box2D has destroyed it, and every
// call through a destroyed handle raises GameError instead of touching freed memory.
//
// Ownership: a World owns its b2World and keeps every live handle alive; game code holds handles
// by shared pointer. Destroying the World (or `unload`) marks every handle destroyed.
//
// Call order: nothing that changes the world (creation, destruction, moves) may run while the
// world steps (inside contact callbacks); the kit raises GameError when it is tried.

#include "utils/pure/value.hpp"

#include <box2d/box2d.h>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace marbellow::b2d {

class World;
class Body;
class Joint;
class Fixture;
using BodyPtr = std::shared_ptr<Body>;
using JointPtr = std::shared_ptr<Joint>;
using FixturePtr = std::shared_ptr<Fixture>;

// Body and joint ids are numbers (the world files and the game use positive whole numbers).
using Id = double;

struct Box {
    double left, top, right, bottom; // smallest x, smallest y, largest x, largest y
};

class Fixture : public Referable, public std::enable_shared_from_this<Fixture> {
  public:
    std::string_view kind() const override { return "fixture"; }
    bool isDestroyed() const { return m_fixture == nullptr; }
    // The Box2D fixture; raises GameError once destroyed. Changes of density, friction,
    // restitution, sensor and filter go through the operations below so a chain's twin follows.
    b2Fixture* raw() const;
    BodyPtr body() const;

    void setFilter(int category, int mask, int group);
    void setDensity(double density);
    void setFriction(double friction);
    void setRestitution(double restitution);
    void setSensor(bool sensor);

    // "circle", "polygon", "chain" or "edge".
    std::string_view shapeType() const;
    // Polygon, chain and edge points as x1, y1, x2, y2, ... in the body's frame.
    std::vector<double> getVertices() const;
    // A circle's centre in the body's frame.
    b2Vec2 getLocalPosition() const;

  private:
    friend class World;
    friend class Body;
    b2Fixture* m_fixture = nullptr;
    b2Fixture* m_twin = nullptr; // a chain's hidden reversed copy, so it collides from both sides
    std::weak_ptr<Body> m_body;
};

class Body : public Referable, public std::enable_shared_from_this<Body> {
  public:
    std::string_view kind() const override { return "body"; }
    bool isDestroyed() const { return m_body == nullptr; }
    // The Box2D body for the engine's own operations; raises GameError once destroyed.
    b2Body* raw() const;
    World& world() const;

    // Fixture makers, body frame: density 1, friction 0.2 and restitution 0 until the caller
    // changes them; the body's mass follows the new fixture.
    FixturePtr newCircle(double radius, double lx = 0, double ly = 0);
    FixturePtr newPolygon(const std::vector<double>& vertices);
    FixturePtr newBox(double hw, double hh, double lx = 0, double ly = 0, double la = 0);
    FixturePtr newChain(const std::vector<double>& vertices, bool loop);
    FixturePtr newEdge(double x1, double y1, double x2, double y2);
    void destroyFixture(const FixturePtr& fixture);

    // The fixtures and joints in the engine's order (newest first); hidden twins left out.
    std::vector<FixturePtr> fixtures() const;
    std::vector<JointPtr> joints() const;

    // Queries.
    JointPtr findJoint(std::string_view type) const;
    std::optional<Box> getBoundingBox() const;
    bool testPoint(double x, double y) const;
    BodyPtr getOther(const b2Contact* contact) const;
    bool isTouching(const Body& other) const;
    bool isTouching(const Fixture& other) const;
    // Whether any of the bodies not yet destroyed touches this one, in one walk of its contacts.
    bool isTouchingAny(std::span<const BodyPtr> others) const;

    // Every fixture's filter, and the friction of every fixture and present contact.
    void setFilter(int category, int mask, int group);
    void setFriction(double friction);
    // A pull towards (cx, cy) of g * mass / d^2 newtons, at most maxForce; none at d = 0.
    void applyGravity(double cx, double cy, double g, double maxForce);

  private:
    friend class World;
    friend class Fixture;
    FixturePtr attach(const b2FixtureDef& def, const b2FixtureDef* twin);
    void checkUnlocked() const;

    b2Body* m_body = nullptr;
    World* m_world = nullptr;
    std::size_t m_slot = 0; // place in the world's list of live bodies
    std::vector<FixturePtr> m_fixtures;
};

enum class JointType {
    Revolute,
    Prismatic,
    Distance,
    Rope,
    Pulley,
    Gear,
    Weld,
    Friction,
    Wheel,
    Mouse
};

class Joint : public Referable, public std::enable_shared_from_this<Joint> {
  public:
    std::string_view kind() const override { return "joint"; }
    bool isDestroyed() const { return m_joint == nullptr; }
    b2Joint* raw() const;
    JointType type() const { return m_type; }
    // "revolute", "prismatic", "distance", "rope", "pulley", "gear", "weld", "friction",
    // "wheel" or "mouse".
    std::string_view typeName() const;

    // Prismatic: translation in metres; revolute: angle in radians.
    double getJointPosition() const;
    void enableMotor(bool on);
    bool isLimitEnabled() const;
    // Prismatic: moves body B along the axis so the translation becomes t; body A stays.
    void setJointTranslation(double t);
    // Mouse joint: the point it pulls towards, world metres.
    void setTarget(double x, double y);

  private:
    friend class World;
    template <typename T>
    T* as(JointType want, std::string_view what) const;

    b2Joint* m_joint = nullptr;
    World* m_world = nullptr;
    JointType m_type = JointType::Revolute;
    std::size_t m_slot = 0;
    std::vector<Joint*> m_gears; // gear joints that link this one
    JointPtr m_gearA, m_gearB;   // of a gear: the two joints it links
};

class World {
  public:
    // Gravity in m/s^2, y up.
    explicit World(double gx = 0, double gy = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    b2World& raw() { return *m_world; }
    const b2World& raw() const { return *m_world; }
    void setGravity(double gx, double gy);
    // One step of dt seconds.
    void step(double dt, int velocityIterations, int positionIterations);

    // Bodies and joints, in the engine's order (newest first), without the kit's hidden ones.
    std::vector<BodyPtr> bodies() const;
    std::vector<JointPtr> joints() const;
    // The handles of Box2D objects (from contacts and queries); null for the hidden ones.
    static Body* handleOf(const b2Body* body);
    static Fixture* handleOf(const b2Fixture* fixture);
    static Joint* handleOf(const b2Joint* joint);

    // Makers: type "static", "dynamic" or "kinematic"; points are world metres.
    BodyPtr newBody(std::string_view type, double x, double y);
    // The joints linked to the body go first (gears before the joints they link).
    void destroyBody(const BodyPtr& body);
    void destroyJoint(const JointPtr& joint);
    JointPtr newRevoluteJoint(const BodyPtr& a, const BodyPtr& b, double x, double y, bool cc);
    JointPtr newPrismaticJoint(const BodyPtr& a, const BodyPtr& b, double x, double y, double ax,
                               double ay, bool cc);
    JointPtr newDistanceJoint(const BodyPtr& a, const BodyPtr& b, double x1, double y1, double x2,
                              double y2, bool cc);
    // A missing length is the anchors' distance; only the maximum length is held.
    JointPtr newRopeJoint(const BodyPtr& a, const BodyPtr& b, double x1, double y1, double x2,
                          double y2, std::optional<double> length, bool cc);
    JointPtr newPulleyJoint(const BodyPtr& a, const BodyPtr& b, double gx1, double gy1, double gx2,
                            double gy2, double x1, double y1, double x2, double y2, double ratio,
                            bool cc);
    // a and b play no part: the gear's bodies are those of j1 and j2.
    JointPtr newGearJoint(const BodyPtr& a, const BodyPtr& b, const JointPtr& j1,
                          const JointPtr& j2, double ratio, bool cc);
    JointPtr newWeldJoint(const BodyPtr& a, const BodyPtr& b, double x, double y, bool cc);
    JointPtr newFrictionJoint(const BodyPtr& a, const BodyPtr& b, double x, double y, bool cc);
    JointPtr newWheelJoint(const BodyPtr& a, const BodyPtr& b, double x, double y, double ax,
                           double ay, bool cc);
    // The engine's full form, for the world-file loader: def's bodies must be live bodies of
    // this world; the def is checked for what Box2D would abort on. Gears go through
    // newGearJoint, which keeps the links that order their destruction.
    JointPtr newJoint(b2JointDef& def, JointType type);
    // Pulls the body's point (x, y) towards a target that starts there (5 Hz, damping ratio 0.7).
    JointPtr newMouseJoint(const BodyPtr& body, double x, double y, double maxForce);

    // Ids. `index` creates the four maps (kept when present), `deindex` drops them; the other
    // operations raise GameError on a world that is not indexed.
    void index();
    void deindex();
    bool isIndexed() const { return m_index.has_value(); }
    BodyPtr getBody(Id id) const;
    std::optional<Id> getBodyID(const BodyPtr& body) const;
    // With a null body the id is freed; the body keeps reporting it from getBodyID.
    void setBodyID(Id id, const BodyPtr& body);
    Id nextID() const;
    JointPtr getJoint(Id id) const;
    std::optional<Id> getJointID(const JointPtr& joint) const;
    void setJointID(Id id, const JointPtr& joint);

    // A live Box2D body of this world, or GameError naming `what`.
    b2Body* liveBody(const BodyPtr& body, std::string_view what) const;

    // Drops the ids and every body and joint; every handle reports itself destroyed afterwards.
    void unload();

  private:
    friend class Body;
    friend class Joint;
    friend class Fixture;
    class Listener;
    struct Index {
        std::unordered_map<Id, BodyPtr> bodies;
        std::unordered_map<BodyPtr, Id> bodyIds;
        std::unordered_map<Id, JointPtr> joints;
        std::unordered_map<JointPtr, Id> jointIds;
    };

    // Marks every handle destroyed; the b2World itself goes with its owner.
    void release();
    void checkUnlocked(std::string_view what) const;
    Index& ids();
    const Index& ids() const;
    b2Body* ground();
    void forgetBody(Body& body);
    void forgetJoint(Joint& joint);
    static void forgetFixture(Fixture& fixture);
    void destroyGearsOf(Joint& joint);

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Listener> m_listener;
    b2Body* m_ground = nullptr; // the static body mouse joints hang from
    std::vector<BodyPtr> m_bodies;
    std::vector<JointPtr> m_joints;
    std::optional<Index> m_index;
};

// The hidden engine type name of a kit joint type.
std::string_view jointTypeName(JointType type);

} // namespace marbellow::b2d
