/*
 * Lets a pointer drag a body along its prismatic joint and turns the motion into sound.
 * beginTouch() adds a mouse joint, update() feeds it the pointer position, and endTouch() or
 * destroy() removes it through dropMouseJoint(). update() also sets the damping from `state` and
 * compares speed and position with the `volume` and `translation` kept from the update before.
 */
#include "obj/interactive/slider.hpp"

#include "core/level/level.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"maxacceleration", 25}, {"stick", false}};

constexpr double kEnd = 0.025;

} // namespace

const ClassInfo Slider::info{"slider", &Interactive::info, Call::update | Call::unpause, kKeys, {}};

void Slider::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Interactive::create(level, def, args);
    acceleration = key("maxacceleration").asNumber();
    stick = isTrue(key("stick"));
    joint = body ? body->findJoint("prismatic") : nullptr;
    if (!joint) {
        throw GameError("slider without a prismatic joint");
    }
    auto* p = static_cast<b2PrismaticJoint*>(joint->raw());
    retracted = p->GetLowerLimit();
    extended = p->GetUpperLimit();
    translation = joint->getJointPosition();
    force = body->raw()->GetMass() * acceleration;
    damping = body->raw()->GetLinearDamping();
    state = "idle";
    volume = 0;
    sliding.start(level, "slider");
}

void Slider::destroy() {
    sliding.stop();
    dropMouseJoint();
    Interactive::destroy();
}

void Slider::pause() {
    // Releasing the pointer first makes the slider idle and drops its mouse joint before the loop
    // is paused.
    Interactive::pause();
    sliding.pause();
}

void Slider::unpause() {
    sliding.play();
}

void Slider::dropMouseJoint() {
    if (mjoint && !mjoint->isDestroyed() && lvl && lvl->world) {
        lvl->world->destroyJoint(mjoint);
    }
    mjoint.reset();
}

void Slider::beginTouch(double x, double y) {
    if (state != "idle" || broken()) {
        return;
    }
    state = "dragging";
    b2d::Body* second = b2d::World::handleOf(joint->raw()->GetBodyB());
    mjoint = lvl->world->newMouseJoint(second->shared_from_this(), x, y, force);
}

void Slider::endTouch(double, double) {
    // Unlike beginTouch(), this does not ask broken(), so the mouse joint is let go even when the
    // body or its joint is gone.
    if (state != "dragging") {
        return;
    }
    state = "idle";
    dropMouseJoint();
}

void Slider::update(double dt) {
    if (broken()) {
        return;
    }
    if (state == "dragging" && mjoint && !mjoint->isDestroyed()) {
        if (const std::optional<Point> at = getTouch()) {
            mjoint->setTarget(at->x, at->y);
        }
    }
    b2Body* b = body->raw();
    // Set on each update because `state` may have changed. At 5000, a Box2D step of 1/60 s leaves
    // only about 1% of the speed.
    b->SetLinearDamping(static_cast<float>(state == "idle" && stick ? maxdamping : damping));

    const double speed = static_cast<b2PrismaticJoint*>(joint->raw())->GetJointSpeed();
    double v = std::min(std::abs(speed) / 5, 1.0);
    const double fade = stick ? 0.1 : 0.3;
    // Volume rises at once but falls at a limited rate, from full to silent in 0.1 s when sticky,
    // else 0.3 s. With dt 0.03 and no stick, 0.8 drops no lower than 0.7.
    if (v < volume && volume - v > dt / fade) {
        v = std::max(volume - dt / fade, 0.0);
    }
    sliding.setLevel(*lvl, v);
    volume = v;

    const double t = joint->getJointPosition();
    const double t0 = translation;
    const double low = retracted + kEnd;
    const double high = extended - kEnd;
    // Only the update that enters an end zone sounds, so resting there stays quiet. With extended
    // 1, moving from 0.95 to 0.99 passes 0.975 and gives 0.4.
    if ((t < low && t0 >= low) || (t > high && t0 <= high)) {
        playSound(*lvl, "plungerstop", std::abs(t0 - t) * 10);
    }
    translation = t;
}

} // namespace marbellow::obj
