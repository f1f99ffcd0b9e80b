/*
 * Changes and reads Box2D fixtures and joints through their handles. A fixture setter checks
 * numbers first, then applies the value to the main fixture and, when there is one, to its twin,
 * so the two stay alike. The readers hand out plain values or shared handles. Joint calls go
 * through as, which compares the recorded type before casting.
 */
#include "utils/host/b2d/check.hpp"
#include "utils/host/b2d/world.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::b2d {

namespace {

// The ranges are those of Box2D's 16-bit fields. Without the check, a category of 65536 would
// silently be cut to 0.
b2Filter filter(int category, int mask, int group) {
    if (category < 0 || category > 0xFFFF || mask < 0 || mask > 0xFFFF || group < -32768 ||
        group > 32767) {
        throw GameError("collision filter out of range: category and mask 0 to 65535, group "
                        "-32768 to 32767");
    }
    b2Filter f;
    f.categoryBits = static_cast<uint16>(category);
    f.maskBits = static_cast<uint16>(mask);
    f.groupIndex = static_cast<int16>(group);
    return f;
}

} // namespace

void Fixture::setFilter(int category, int mask, int group) {
    const b2Filter f = filter(category, mask, group);
    raw()->SetFilterData(f);
    if (m_twin) {
        m_twin->SetFilterData(f);
    }
}

void Fixture::setDensity(double density) {
    // Box2D does not change the body's mass along with a density; the new value counts from the
    // next mass reset.
    const float d = checkedNotNegative(density, "density");
    raw()->SetDensity(d);
    if (m_twin) {
        m_twin->SetDensity(d);
    }
}

void Fixture::setFriction(double friction) {
    // Box2D contacts that already exist keep their friction; the new value is mixed into later
    // ones.
    const float f = checked(friction, "friction");
    raw()->SetFriction(f);
    if (m_twin) {
        m_twin->SetFriction(f);
    }
}

void Fixture::setRestitution(double restitution) {
    const float r = checked(restitution, "restitution");
    raw()->SetRestitution(r);
    if (m_twin) {
        m_twin->SetRestitution(r);
    }
}

void Fixture::setSensor(bool sensor) {
    raw()->SetSensor(sensor);
    if (m_twin) {
        m_twin->SetSensor(sensor);
    }
}

std::string_view Fixture::shapeType() const {
    switch (raw()->GetType()) {
    case b2Shape::e_circle:
        return "circle";
    case b2Shape::e_edge:
        return "edge";
    case b2Shape::e_polygon:
        return "polygon";
    case b2Shape::e_chain:
        return "chain";
    default:
        return "shape";
    }
}

// The result is flat, x then y for each vertex: a triangle gives 6 numbers and an edge 4. A chain
// closed with Box2D's CreateLoop stores its first vertex again at the end, so a loop of 4 corners
// gives 10.
std::vector<double> Fixture::getVertices() const {
    const b2Shape* shape = raw()->GetShape();
    std::vector<double> out;
    auto add = [&out](const b2Vec2& v) {
        out.push_back(v.x);
        out.push_back(v.y);
    };
    switch (shape->GetType()) {
    case b2Shape::e_polygon: {
        const auto* p = static_cast<const b2PolygonShape*>(shape);
        for (int32 i = 0; i < p->m_count; ++i) {
            add(p->m_vertices[i]);
        }
        break;
    }
    case b2Shape::e_edge: {
        const auto* e = static_cast<const b2EdgeShape*>(shape);
        add(e->m_vertex1);
        add(e->m_vertex2);
        break;
    }
    case b2Shape::e_chain: {
        const auto* c = static_cast<const b2ChainShape*>(shape);
        for (int32 i = 0; i < c->m_count; ++i) {
            add(c->m_vertices[i]);
        }
        break;
    }
    default:
        throw GameError("a circle has no vertices");
    }
    return out;
}

b2Vec2 Fixture::getLocalPosition() const {
    const b2Shape* shape = raw()->GetShape();
    if (shape->GetType() != b2Shape::e_circle) {
        throw GameError("only a circle has a local position");
    }
    return static_cast<const b2CircleShape*>(shape)->m_p;
}

std::vector<FixturePtr> Body::fixtures() const {
    std::vector<FixturePtr> out;
    for (const b2Fixture* f = raw()->GetFixtureList(); f; f = f->GetNext()) {
        Fixture* handle = World::handleOf(f);
        // A handle is listed only under the fixture it holds as its main one, so a second fixture
        // leading to the same handle does not add it twice.
        if (handle && handle->m_fixture == f) {
            out.push_back(handle->shared_from_this());
        }
    }
    return out;
}

std::vector<JointPtr> Body::joints() const {
    std::vector<JointPtr> out;
    for (const b2JointEdge* e = raw()->GetJointList(); e; e = e->next) {
        if (Joint* handle = World::handleOf(e->joint)) {
            out.push_back(handle->shared_from_this());
        }
    }
    return out;
}

// The filter is built before the loop, so a value out of range changes no fixture. The walk covers
// the raw list, including fixtures that fixtures() would skip.
void Body::setFilter(int category, int mask, int group) {
    const b2Filter f = filter(category, mask, group);
    for (b2Fixture* fixture = raw()->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetFilterData(f);
    }
}

// static_cast checks nothing at run time, so the recorded type must match first. `what` only
// serves the error message.
template <typename T>
T* Joint::as(JointType want, std::string_view what) const {
    b2Joint* j = raw();
    if (m_type != want) {
        throw GameError(std::string(what) + " of a " + std::string(typeName()) + " joint");
    }
    return static_cast<T*>(j);
}

double Joint::getJointPosition() const {
    // The type was just tested, so the check in as passes and the empty text is not shown. A
    // prismatic joint gives a distance, a revolute one an angle in radians; other types raise
    // below.
    if (m_type == JointType::Prismatic) {
        return as<b2PrismaticJoint>(m_type, "")->GetJointTranslation();
    }
    return as<b2RevoluteJoint>(JointType::Revolute, "joint position")->GetJointAngle();
}

void Joint::enableMotor(bool on) {
    if (m_type == JointType::Prismatic) {
        as<b2PrismaticJoint>(m_type, "")->EnableMotor(on);
        return;
    }
    as<b2RevoluteJoint>(JointType::Revolute, "motor")->EnableMotor(on);
}

bool Joint::isLimitEnabled() const {
    if (m_type == JointType::Prismatic) {
        return as<b2PrismaticJoint>(m_type, "")->IsLimitEnabled();
    }
    return as<b2RevoluteJoint>(JointType::Revolute, "limits")->IsLimitEnabled();
}

// Raises for a joint of another type; both coordinates pass through checked before Box2D gets
// them.
void Joint::setTarget(double x, double y) {
    as<b2MouseJoint>(JointType::Mouse, "target")
        ->SetTarget(b2Vec2(checked(x, "mouse joint target"), checked(y, "mouse joint target")));
}

} // namespace marbellow::b2d
