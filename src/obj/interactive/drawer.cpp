/*
 * Holds another body in a slot by welding it there, and lets it go on a touch or a data call. The
 * state runs from "inactive" to "attached" to "detached", and time counts seconds since the last
 * attach or detach. A body let go is remembered while "detached", so update can pull it back after
 * activetime. Paths that read the state first call forgetDestroyedBody, because the held body can
 * vanish at any point.
 */
#include "obj/interactive/drawer.hpp"

#include "core/level/level.hpp"
#include "obj/sounds.hpp"

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"volume", 1}, {"activetime", 9}, {"inactivetime", 0}, {"nid", {}}};

Value bodyValue(const b2d::BodyPtr& body) {
    return body ? Value(RefPtr(body)) : Value();
}

// Gives nil both for an argument that is not a body and for an attach that was refused.
Value attachMethod(Base& self, std::span<const Value> args) {
    b2d::BodyPtr body;
    if (!args.empty() && args[0].isRef()) {
        body = std::dynamic_pointer_cast<b2d::Body>(args[0].ref());
    }
    return body ? bodyValue(static_cast<Drawer&>(self).attach(body)) : Value();
}

Value detachMethod(Base& self, std::span<const Value>) {
    return bodyValue(static_cast<Drawer&>(self).detach());
}

Value getAttachedMethod(Base& self, std::span<const Value>) {
    b2d::BodyPtr body = static_cast<Drawer&>(self).getAttached();
    // An empty drawer answers false here, where attach and detach answer nil.
    return body ? bodyValue(body) : Value(false);
}

const Method kMethods[] = {
    {"attach", attachMethod}, {"detach", detachMethod}, {"getAttached", getAttachedMethod}};

} // namespace

const ClassInfo Drawer::info{"drawer", &Interactive::info, Call::update, kKeys, kMethods};

void Drawer::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Interactive::create(level, def, args);
    volume = key("volume").asNumber();
    activetime = key("activetime").asNumber();
    inactivetime = key("inactivetime").asNumber();
    state = "inactive";
    time = 0;
    const Value nid = key("nid");
    // Filling the slot comes last, as attach needs the level and body set by the parent's create
    // and overwrites the state and time set above.
    if (nid.isNumber() && level.world && level.world->isIndexed()) {
        if (b2d::BodyPtr held = level.world->getBody(nid.asNumber())) {
            attach(held);
        }
    }
}

void Drawer::destroy() {
    // Drops only the handles; the world is not asked to destroy the joint.
    m_weld.reset();
    attached.reset();
    Interactive::destroy();
}

void Drawer::forgetDestroyedBody() {
    if (attached && attached->isDestroyed()) {
        attached.reset();
        state = "inactive";
    }
}

void Drawer::beginTouch(double, double) {
    forgetDestroyedBody();
    // A touch in the "detached" state does nothing; the drawer is waiting for its body to return.
    if (state == "inactive") {
        lvl->event("drawerRequest", RefPtr(shared_from_this()));
    } else if (state == "attached") {
        detach();
    }
}

b2d::BodyPtr Drawer::attach(const b2d::BodyPtr& held) {
    if (holds() || quiet() || !held || held->isDestroyed()) {
        return nullptr;
    }
    playSoundAt(*this, "drawer");
    attached = held;
    b2Body* slot = body->raw();
    b2Body* b = held->raw();
    // The body is moved to the slot and stopped before welding, so the joint starts with both in
    // place and at rest.
    b->SetTransform(slot->GetPosition(), 0);
    b->SetLinearVelocity(b2Vec2(0, 0));
    b->SetAngularVelocity(0);
    b->SetEnabled(true);
    b->SetAwake(true);
    const b2Vec2 p = slot->GetPosition();
    m_weld = lvl->world->newWeldJoint(body, held, p.x, p.y, false);
    state = "attached";
    time = 0;
    // Fired after the state is set, so a listener that asks finds the body attached.
    lvl->event("drawerAttach", RefPtr(shared_from_this()), RefPtr(held));
    return held;
}

b2d::BodyPtr Drawer::detach() {
    // Keeps the body locked in at first: with inactivetime 3, a detach 2 s after attaching returns
    // null. The default 0 sets no lock.
    if (inactivetime > 0 && time < inactivetime) {
        return nullptr;
    }
    if (!holds()) {
        return nullptr;
    }
    playSoundAt(*this, "hatch", volume);
    // The held body was passed second when the weld was made, so it is body B. It must be read
    // before the joint is destroyed.
    b2d::Body* other = b2d::World::handleOf(m_weld->raw()->GetBodyB());
    b2d::BodyPtr released = other ? other->shared_from_this() : attached;
    lvl->world->destroyJoint(m_weld);
    m_weld.reset();
    state = "detached";
    // With activetime 0 the body is forgotten and the drawer can request another at once;
    // otherwise attached is kept for the return.
    if (activetime == 0) {
        state = "inactive";
        attached.reset();
    }
    time = 0;
    lvl->event("drawerDetach", RefPtr(shared_from_this()), bodyValue(released));
    return released;
}

b2d::BodyPtr Drawer::getAttached() {
    forgetDestroyedBody();
    // While "detached", attached still points to the remembered body, so the state decides the
    // answer.
    return state == "attached" ? attached : nullptr;
}

void Drawer::update(double dt) {
    if (quiet()) {
        return;
    }
    forgetDestroyedBody();
    if (state == "attached") {
        time += dt;
    } else if (state == "detached") {
        time += dt;
        // By default the body returns 9 s after release; a negative activetime never pulls it
        // back.
        if (activetime > 0 && time >= activetime && attached && !attached->isDestroyed()) {
            const std::optional<b2d::Id> id = lvl->world->getBodyID(attached);
            const b2Vec2 p = body->raw()->GetPosition();
            // A body without an id skips the event but is still moved and welded by attach.
            if (id) {
                lvl->event("teleport", *id, p.x, p.y, 0.0);
            }
            attach(attached);
        }
    }
}

} // namespace marbellow::obj
