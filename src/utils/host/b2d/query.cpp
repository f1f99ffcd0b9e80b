/*
 * Answers questions about a body by walking the engine's lists of its fixtures, joints and
 * contacts, without changing them. Bodies and joints are returned as shared handles found through
 * World::handleOf, and null stands for no result. The contact queries read the contact list as the
 * engine last left it.
 */
#include "utils/host/b2d/world.hpp"

#include <algorithm>

namespace marbellow::b2d {

JointPtr Body::findJoint(std::string_view type) const {
    // The engine puts new joints at the head of this list, so among several of one type the newest
    // is found.
    for (const b2JointEdge* e = raw()->GetJointList(); e; e = e->next) {
        Joint* handle = World::handleOf(e->joint);
        if (handle && handle->typeName() == type) {
            return handle->shared_from_this();
        }
    }
    return nullptr;
}

// From the shapes themselves: the broad-phase boxes are fattened and lag behind moves.
std::optional<Box> Body::getBoundingBox() const {
    const b2Body* body = raw();
    const b2Transform& xf = body->GetTransform();
    std::optional<Box> box;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB aabb;
            shape->ComputeAABB(&aabb, xf, child);
            // The first child sets the box, so the origin is not drawn in by a zero start; a body
            // without fixtures gives no box. Boxes (0,0)-(1,1) and (-2,0.5)-(0,3) join to left -2,
            // top 0, right 1, bottom 3: top is the smaller y.
            if (!box) {
                box =
                    Box{aabb.lowerBound.x, aabb.lowerBound.y, aabb.upperBound.x, aabb.upperBound.y};
                continue;
            }
            box->left = std::min<double>(box->left, aabb.lowerBound.x);
            box->top = std::min<double>(box->top, aabb.lowerBound.y);
            box->right = std::max<double>(box->right, aabb.upperBound.x);
            box->bottom = std::max<double>(box->bottom, aabb.upperBound.y);
        }
    }
    return box;
}

bool Body::testPoint(double x, double y) const {
    const b2Vec2 p(static_cast<float>(x), static_cast<float>(y));
    for (const b2Fixture* f = raw()->GetFixtureList(); f; f = f->GetNext()) {
        // Edges and chains have no inside, so a body made only of them contains no point.
        if (f->TestPoint(p)) {
            return true;
        }
    }
    return false;
}

BodyPtr Body::getOther(const b2Contact* contact) const {
    const b2Body* self = raw();
    const b2Body* other = contact->GetFixtureA()->GetBody();
    // A contact lists its two fixtures in either order, so the side that is not this body is
    // taken.
    if (other == self) {
        other = contact->GetFixtureB()->GetBody();
    }
    Body* handle = World::handleOf(other);
    return handle ? handle->shared_from_this() : nullptr;
}

bool Body::isTouching(const Body& other) const {
    const b2Body* target = other.raw();
    for (const b2ContactEdge* e = raw()->GetContactList(); e; e = e->next) {
        // A contact exists as soon as the broad-phase boxes overlap; IsTouching tells whether the
        // shapes meet.
        if (e->other == target && e->contact->IsTouching()) {
            return true;
        }
    }
    return false;
}

bool Body::isTouchingAny(std::span<const BodyPtr> others) const {
    for (const b2ContactEdge* e = raw()->GetContactList(); e; e = e->next) {
        if (!e->contact->IsTouching()) {
            continue;
        }
        for (const BodyPtr& other : others) {
            // Destroyed bodies in the list are passed over before their pointer is compared. The
            // entries must not be null.
            if (!other->isDestroyed() && other->m_body == e->other) {
                return true;
            }
        }
    }
    return false;
}

bool Body::isTouching(const Fixture& other) const {
    const b2Fixture* target = other.raw();
    const b2Fixture* twin = other.m_twin;
    for (const b2ContactEdge* e = raw()->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) {
            continue;
        }
        // The fixture can be on either side of the contact, and for a chain the contact may be
        // with its twin. A fixture of this same body also matches, whatever it touches.
        for (const b2Fixture* f : {c->GetFixtureA(), c->GetFixtureB()}) {
            if (f == target || (twin && f == twin)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace marbellow::b2d
