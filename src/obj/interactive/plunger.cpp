/*
 * Launches a head along a prismatic joint. At rest the motor presses the head against an upper
 * limit that create() lowers to the starting position. beginTouch() switches the motor off and
 * adds a mouse joint, update() moves that joint's target, and endTouch() removes it, restores the
 * motor and applies the impulse. `state` keeps press and release paired.
 */
#include "obj/interactive/plunger.hpp"

#include "core/level/level.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow::obj {

namespace {

b2PrismaticJoint* prismatic(const b2d::JointPtr& joint) {
    return static_cast<b2PrismaticJoint*>(joint->raw());
}

} // namespace

const ClassInfo Plunger::info{"plunger", &Interactive::info, Call::update, {}, {}};

void Plunger::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Interactive::create(level, def, args);
    joint = body ? body->findJoint("prismatic") : nullptr;
    if (!joint) {
        throw GameError("plunger without a prismatic joint");
    }
    b2PrismaticJoint* p = prismatic(joint);
    retracted = p->GetLowerLimit();
    idle = joint->getJointPosition();
    translation = idle;
    // Both values scale with mass, so heavy and light heads move alike: mass 0.5 gives force 10
    // and impulse 6.
    const double mass = body->raw()->GetMass();
    force = mass * acceleration;
    impulse = mass * dtvelocity;
    // Box2D needs the lower limit not to exceed the upper one, hence the max().
    p->SetLimits(static_cast<float>(retracted), static_cast<float>(std::max(idle, retracted)));
    springOn();
    state = "idle";
    sliding.start(level, "plungerslide");
}

void Plunger::destroy() {
    sliding.stop();
    if (mjoint && !mjoint->isDestroyed() && lvl && lvl->world) {
        lvl->world->destroyJoint(mjoint);
    }
    mjoint.reset();
    Interactive::destroy();
}

void Plunger::springOn() {
    b2PrismaticJoint* p = prismatic(joint);
    p->EnableMotor(true);
    p->SetMotorSpeed(static_cast<float>(speed));
    p->SetMaxMotorForce(static_cast<float>(force));
}

// Dropping the local x leaves a point on the body's own y axis, the same axis endTouch() shoots
// along.
b2Vec2 Plunger::onAxis(const b2Body& head, double x, double y) const {
    b2Vec2 local = head.GetLocalPoint(b2Vec2(static_cast<float>(x), static_cast<float>(y)));
    local.x = 0;
    return head.GetWorldPoint(local);
}

void Plunger::beginTouch(double x, double y) {
    if (state != "idle" || broken()) {
        return;
    }
    state = "dragging";
    // The spring would otherwise pull against the drag.
    prismatic(joint)->EnableMotor(false);
    b2Body* second = joint->raw()->GetBodyB();
    const b2Vec2 grab = onAxis(*second, x, y);
    b2d::Body* handle = b2d::World::handleOf(second);
    mjoint = lvl->world->newMouseJoint(handle->shared_from_this(), grab.x, grab.y, force);
}

void Plunger::endTouch(double, double) {
    if (state != "dragging" || broken()) {
        return;
    }
    state = "idle";
    if (mjoint && !mjoint->isDestroyed()) {
        lvl->world->destroyJoint(mjoint);
    }
    mjoint.reset();
    springOn();
    // r is 1 at rest and 0 at full pull. With retracted -0.4 and idle 0, a release at -0.3 gives r
    // = 0.25, so v = 0.75 of the impulse. A joint with no travel gets r = 1 and no kick.
    const double span = idle - retracted;
    const double r =
        span > 0 ? std::clamp((joint->getJointPosition() - retracted) / span, 0.0, 1.0) : 1.0;
    const double v = 1 - r;
    b2Body* head = body->raw();
    head->ApplyLinearImpulseToCenter(
        head->GetWorldVector(b2Vec2(0, static_cast<float>(impulse * v))), true);
    playSoundAt(*this, "plunger", v);
    sliding.setLevel(*lvl, 0);
}

void Plunger::update(double) {
    if (state != "dragging" || broken()) {
        return;
    }
    const std::optional<Point> at = getTouch();
    if (!at) {
        // A lost pointer counts as a release. The real release that may follow finds `state` idle
        // and does not shoot again.
        endTouch(0, 0);
        return;
    }
    b2Body* head = body->raw();
    const b2Vec2 target = onAxis(*head, at->x, at->y);
    if (mjoint && !mjoint->isDestroyed()) {
        mjoint->setTarget(target.x, target.y);
    }
    sliding.setLevel(*lvl, std::min(2.0 * head->GetLinearVelocity().Length(), 1.0));
    sliding.place(*this);
    const double t = joint->getJointPosition();
    const double th = retracted + limit;
    // Sounds once, on the update that enters the last 0.025 before the lower limit. A move from
    // 0.03 to 0.01 with retracted 0 gives 0.2.
    if (t < th && translation >= th) {
        playSoundAt(*this, "plungerstop", std::abs(translation - t) * 10);
    }
    translation = t;
}

} // namespace marbellow::obj
