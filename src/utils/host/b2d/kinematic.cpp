/*
 * Acts on bodies directly: sliding one along its joint, pulling one towards a point, changing
 * friction on all its fixtures. Numbers from the game pass through checked before Box2D gets them.
 */
#include "utils/host/b2d/check.hpp"
#include "utils/host/b2d/world.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow::b2d {

void Joint::setJointTranslation(double t) {
    b2Joint* j = raw();
    // The cast below is valid only for a prismatic joint.
    if (m_type != JointType::Prismatic) {
        throw GameError("joint translation of a " + std::string(typeName()) + " joint");
    }
    m_world->checkUnlocked("move a body");
    auto* p = static_cast<b2PrismaticJoint*>(j);
    b2Body* b = p->GetBodyB();
    const b2Vec2 axis = p->GetBodyA()->GetWorldVector(p->GetLocalAxisA());
    // Only the difference is moved: from 2 to 5 body B goes 3 along the world axis, while body A
    // stays.
    const float delta = checked(t, "joint translation") - p->GetJointTranslation();
    b->SetTransform(b->GetPosition() + delta * axis, b->GetAngle());
}

void Body::applyGravity(double cx, double cy, double g, double maxForce) {
    b2Body* body = raw();
    const b2Vec2 towards =
        b2Vec2(checked(cx, "gravity centre"), checked(cy, "gravity centre")) - body->GetPosition();
    const double d = towards.Length();
    if (d == 0) {
        return;
    }
    // The pull falls with the square of the distance, up to a limit: g 10, mass 2 and distance 2
    // give 5, which a maximum of 3 cuts to 3.
    const double size = std::min(checked(g, "gravity") * body->GetMass() / (d * d),
                                 static_cast<double>(checked(maxForce, "maximum force")));
    body->ApplyForceToCenter(static_cast<float>(size / d) * towards, true);
}

void Body::setFriction(double friction) {
    const float f = checked(friction, "friction");
    b2Body* body = raw();
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetFriction(f);
    }
    // Existing contacts keep the friction they were created with, so they are overwritten too.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        e->contact->SetFriction(f);
    }
}

} // namespace marbellow::b2d
