/*
 * Builds fixtures and joints from the game's numbers. Each fixture maker checks its input, fills a
 * shape on the stack and hands it to attach, which creates the engine fixture and its shared
 * handle. The joint makers fill a definition and pass it to newJoint. Bad input throws before
 * anything is created in the engine, since the engine would assert on much of it.
 */
#include "utils/host/b2d/check.hpp"
#include "utils/host/b2d/world.hpp"
#include "utils/pure/error.hpp"

#include <cmath>

namespace marbellow::b2d {

namespace {

b2Vec2 point(double x, double y, std::string_view what) {
    return b2Vec2(checked(x, what), checked(y, what));
}

} // namespace

FixturePtr Body::attach(const b2FixtureDef& def, const b2FixtureDef* twin) {
    b2Body* body = raw();
    // Box2D cannot add fixtures in the middle of a step. This and the checks below come before
    // CreateFixture, so a refusal leaves the body unchanged.
    checkUnlocked();
    // The twin needs no check of its own: it has the same points in reverse order, so the same
    // bounds.
    if (std::string problem = boundsProblem(*def.shape, body->GetTransform()); !problem.empty()) {
        throw GameError(problem);
    }
    // A dynamic body recomputes its mass as the fixture (density 1) joins it.
    if (body->GetType() == b2_dynamicBody) {
        // The fixture is created with density 1 below, so the mass at density 1 is exactly what it
        // will add. A twin is a chain and adds none.
        b2MassData unit;
        def.shape->ComputeMass(&unit, 1);
        if (std::string problem = massProblem(*body, &unit); !problem.empty()) {
            throw GameError(problem);
        }
    }
    auto fixture = std::make_shared<Fixture>();
    // The link to the body is weak because the body owns the fixture through m_fixtures; a strong
    // one would keep both alive for ever.
    fixture->m_body = weak_from_this();
    b2FixtureDef own = def;
    own.density = 1;
    // The engine holds only the plain address of the handle. It stays valid because m_fixtures
    // shares ownership, so the engine fixture must be gone before the handle is.
    own.userData.pointer = reinterpret_cast<uintptr_t>(fixture.get());
    fixture->m_fixture = body->CreateFixture(&own);
    if (twin) {
        b2FixtureDef copy = *twin;
        copy.density = 1;
        // Both engine fixtures point to one handle, so a contact with either side leads to the
        // same Fixture.
        copy.userData.pointer = own.userData.pointer;
        fixture->m_twin = body->CreateFixture(&copy);
    }
    m_fixtures.push_back(fixture);
    return fixture;
}

FixturePtr Body::newCircle(double radius, double lx, double ly) {
    const float r = checked(radius, "circle radius");
    // A radius of 0 is let through; such a circle has no area and adds no mass.
    if (!(r >= 0)) {
        throw GameError("circle radius must not be negative");
    }
    b2CircleShape shape;
    shape.m_radius = r;
    shape.m_p = point(lx, ly, "circle centre");
    b2FixtureDef def;
    def.shape = &shape;
    return attach(def, nullptr);
}

FixturePtr Body::newPolygon(const std::vector<double>& vertices) {
    const std::vector<b2Vec2> points = toPoints(vertices, "polygon");
    // Set asserts on bad points or replaces them with a shape of its own, so they must pass here
    // first.
    if (std::string problem = polygonProblem(points); !problem.empty()) {
        throw GameError(problem);
    }
    b2PolygonShape shape;
    shape.Set(points.data(), static_cast<int32>(points.size()));
    b2FixtureDef def;
    def.shape = &shape;
    return attach(def, nullptr);
}

FixturePtr Body::newBox(double hw, double hh, double lx, double ly, double la) {
    const float w = checked(hw, "box width");
    const float h = checked(hh, "box height");
    // SetAsBox takes half sizes, so the area is 4 * w * h: 0.5 and 0.5 make a box of 1 by 1.
    // Halves of 0.0001 give 4e-8, below the engine's epsilon, and are refused though both are
    // positive.
    if (!(w > 0) || !(h > 0) || !(4.0f * w * h > b2_epsilon)) {
        throw GameError("a box needs sides longer than 0");
    }
    b2PolygonShape shape;
    shape.SetAsBox(w, h, point(lx, ly, "box centre"), checked(la, "box angle"));
    b2FixtureDef def;
    def.shape = &shape;
    return attach(def, nullptr);
}

FixturePtr Body::newChain(const std::vector<double>& vertices, bool loop) {
    const std::vector<b2Vec2> points = toPoints(vertices, "chain");
    if (std::string problem = chainProblem(points, loop); !problem.empty()) {
        throw GameError(problem);
    }
    // Box2D chains collide from one side only: a twin of opposite winding takes the other.
    const std::vector<b2Vec2> reversed(points.rbegin(), points.rend());
    b2ChainShape shape;
    b2ChainShape twin;
    // CreateLoop adds the closing link itself, so the first point must not be given again at the
    // end.
    if (loop) {
        shape.CreateLoop(points.data(), static_cast<int32>(points.size()));
        twin.CreateLoop(reversed.data(), static_cast<int32>(reversed.size()));
    } else {
        // Ghost vertices that continue the end segments straight on.
        auto ghosts = [](const std::vector<b2Vec2>& p, b2ChainShape& chain) {
            // Needs at least two points, which chainProblem has ensured. Each ghost mirrors the
            // neighbour through the end point: a chain (0,0), (1,0), (2,0) gets (-1,0) before it
            // and (3,0) after it.
            const std::size_t n = p.size();
            chain.CreateChain(p.data(), static_cast<int32>(n), 2.0f * p[0] - p[1],
                              2.0f * p[n - 1] - p[n - 2]);
        };
        ghosts(points, shape);
        ghosts(reversed, twin);
    }
    b2FixtureDef def;
    def.shape = &shape;
    b2FixtureDef twinDef;
    twinDef.shape = &twin;
    // The shapes live only in this call; CreateFixture makes its own copies of them.
    return attach(def, &twinDef);
}

FixturePtr Body::newEdge(double x1, double y1, double x2, double y2) {
    b2EdgeShape shape;
    // A two-sided edge collides from both sides, so unlike a chain it needs no twin.
    shape.SetTwoSided(point(x1, y1, "edge point"), point(x2, y2, "edge point"));
    b2FixtureDef def;
    def.shape = &shape;
    return attach(def, nullptr);
}

void Body::destroyFixture(const FixturePtr& fixture) {
    b2Body* body = raw();
    // The lock gives null when the owning body is gone, so this test refuses that case as well.
    if (!fixture || fixture->isDestroyed() || fixture->m_body.lock().get() != this) {
        throw GameError("fixture to destroy is missing, destroyed or of another body");
    }
    checkUnlocked();
    // The caller's reference may be the very element of m_fixtures erased below; this copy keeps
    // the handle alive to the end.
    FixturePtr keep = fixture;
    // Both engine fixtures go while the handle still names them, before forgetFixture.
    if (keep->m_twin) {
        body->DestroyFixture(keep->m_twin);
    }
    body->DestroyFixture(keep->m_fixture);
    World::forgetFixture(*keep);
    std::erase(m_fixtures, keep);
}

JointPtr World::newRevoluteJoint(const BodyPtr& a, const BodyPtr& b, double x, double y, bool cc) {
    b2RevoluteJointDef def;
    // Initialize turns the world anchor into each body's frame and takes the present angle between
    // them as zero, so the bodies must already be in place.
    def.Initialize(liveBody(a, "body a"), liveBody(b, "body b"), point(x, y, "joint anchor"));
    def.collideConnected = cc;
    return newJoint(def, JointType::Revolute);
}

JointPtr World::newPrismaticJoint(const BodyPtr& a, const BodyPtr& b, double x, double y, double ax,
                                  double ay, bool cc) {
    b2Vec2 axis = point(ax, ay, "joint axis");
    // Normalize scales the axis and returns its former length: (3,4) becomes (0.6,0.8) and gives
    // 5. An axis too short to have a direction gives 0 and is refused.
    if (!(axis.Normalize() > b2_epsilon)) {
        throw GameError("prismatic joint axis has no length");
    }
    b2PrismaticJointDef def;
    def.Initialize(liveBody(a, "body a"), liveBody(b, "body b"), point(x, y, "joint anchor"), axis);
    def.collideConnected = cc;
    return newJoint(def, JointType::Prismatic);
}

JointPtr World::newDistanceJoint(const BodyPtr& a, const BodyPtr& b, double x1, double y1,
                                 double x2, double y2, bool cc) {
    b2DistanceJointDef def;
    // The present distance between the anchors becomes both the shortest and the longest length,
    // which makes a stiff rod.
    def.Initialize(liveBody(a, "body a"), liveBody(b, "body b"), point(x1, y1, "joint anchor"),
                   point(x2, y2, "joint anchor"));
    def.collideConnected = cc;
    return newJoint(def, JointType::Distance);
}

JointPtr World::newRopeJoint(const BodyPtr& a, const BodyPtr& b, double x1, double y1, double x2,
                             double y2, std::optional<double> length, bool cc) {
    b2DistanceJointDef def;
    def.Initialize(liveBody(a, "body a"), liveBody(b, "body b"), point(x1, y1, "joint anchor"),
                   point(x2, y2, "joint anchor"));
    // A rope holds only the maximum length: no spring, and the minimum is the engine's least.
    def.maxLength = length ? checked(*length, "rope length") : def.length;
    def.length = def.maxLength;
    def.minLength = 0;
    def.stiffness = 0;
    def.damping = 0;
    def.collideConnected = cc;
    return newJoint(def, JointType::Rope);
}

JointPtr World::newPulleyJoint(const BodyPtr& a, const BodyPtr& b, double gx1, double gy1,
                               double gx2, double gy2, double x1, double y1, double x2, double y2,
                               double ratio, bool cc) {
    const float r = checked(ratio, "pulley ratio");
    // The engine works with the inverse of the ratio, so 0 and numbers close to it are refused;
    // the negated test covers negative ones too.
    if (!(r > b2_epsilon)) {
        throw GameError("pulley joint ratio must be positive");
    }
    b2PulleyJointDef def;
    def.Initialize(liveBody(a, "body a"), liveBody(b, "body b"), point(gx1, gy1, "ground anchor"),
                   point(gx2, gy2, "ground anchor"), point(x1, y1, "joint anchor"),
                   point(x2, y2, "joint anchor"), r);
    def.collideConnected = cc;
    return newJoint(def, JointType::Pulley);
}

JointPtr World::newGearJoint(const BodyPtr&, const BodyPtr&, const JointPtr& j1, const JointPtr& j2,
                             double ratio, bool cc) {
    for (const JointPtr& j : {j1, j2}) {
        // Covers null, destroyed and foreign joints, since the raw m_joint pointers are used right
        // after.
        if (!j || j->isDestroyed() || j->m_world != this) {
            throw GameError("a gear joint links two live joints of its world");
        }
    }
    b2GearJointDef def;
    def.joint1 = j1->m_joint;
    def.joint2 = j2->m_joint;
    // The bodies passed in are ignored: the gear turns body B of each of the two joints.
    def.bodyA = j1->m_joint->GetBodyB();
    def.bodyB = j2->m_joint->GetBodyB();
    def.ratio = checked(ratio, "gear ratio");
    def.collideConnected = cc;
    return newJoint(def, JointType::Gear);
}

JointPtr World::newWeldJoint(const BodyPtr& a, const BodyPtr& b, double x, double y, bool cc) {
    b2WeldJointDef def;
    def.Initialize(liveBody(a, "body a"), liveBody(b, "body b"), point(x, y, "joint anchor"));
    def.collideConnected = cc;
    return newJoint(def, JointType::Weld);
}

JointPtr World::newFrictionJoint(const BodyPtr& a, const BodyPtr& b, double x, double y, bool cc) {
    b2FrictionJointDef def;
    // The definition keeps Box2D's limits of 0 for force and torque.
    def.Initialize(liveBody(a, "body a"), liveBody(b, "body b"), point(x, y, "joint anchor"));
    def.collideConnected = cc;
    return newJoint(def, JointType::Friction);
}

JointPtr World::newWheelJoint(const BodyPtr& a, const BodyPtr& b, double x, double y, double ax,
                              double ay, bool cc) {
    b2Vec2 axis = point(ax, ay, "joint axis");
    // The same rule as for the prismatic axis: the direction counts, the length is only tested.
    if (!(axis.Normalize() > b2_epsilon)) {
        throw GameError("wheel joint axis has no length");
    }
    b2WheelJointDef def;
    def.Initialize(liveBody(a, "body a"), liveBody(b, "body b"), point(x, y, "joint anchor"), axis);
    def.collideConnected = cc;
    return newJoint(def, JointType::Wheel);
}

JointPtr World::newMouseJoint(const BodyPtr& body, double x, double y, double maxForce) {
    b2Body* target = liveBody(body, "body");
    checkUnlocked("create a joint");
    b2MouseJointDef def;
    def.bodyA = ground();
    def.bodyB = target;
    def.target = point(x, y, "mouse joint target");
    def.maxForce = checked(maxForce, "mouse joint force");
    // Turns 5 Hz and a damping ratio of 0.7 into spring values for the bodies' present mass. For 1
    // kg that is a stiffness of about 987 and a damping of about 44; a later change of mass does
    // not adjust them.
    b2LinearStiffness(def.stiffness, def.damping, 5.0f, 0.7f, def.bodyA, def.bodyB);
    return newJoint(def, JointType::Mouse);
}

} // namespace marbellow::b2d
