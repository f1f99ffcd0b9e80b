/*
 * Runs a door as a small state machine, "open" to "closing" to "closed", advanced by update and
 * steered by the joint's motor. The field time counts seconds within the current state and
 * restarts on each change to open or closing. Touches and data calls enter through open, close and
 * shut, which do nothing once the door is broken.
 */
#include "obj/interactive/door.hpp"

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "platform/audio/source.hpp"
#include "platform/random.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"wheel", {}}, {"opentime", 2}, {"closetime", 4}};

// The cast holds because create accepts only a joint found as "revolute".
b2RevoluteJoint* revolute(const b2d::JointPtr& joint) {
    return static_cast<b2RevoluteJoint*>(joint->raw());
}

// Wraps a member function as the plain function pointer that the method table needs, one instance
// per operation.
template <void (Door::*op)()>
Value call(Base& self, std::span<const Value>) {
    (static_cast<Door&>(self).*op)();
    return {};
}

const Method kMethods[] = {
    {"open", call<&Door::open>}, {"close", call<&Door::close>}, {"shut", call<&Door::shut>}};

// A zero speed on either side does not count as a reversal.
bool opposite(double a, double b) {
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

} // namespace

const ClassInfo Door::info{"door", &Interactive::info, Call::update, kKeys, kMethods};

void Door::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Interactive::create(level, def, args);
    const Value wheel = key("wheel");
    if (wheel.isNumber() && level.world && level.world->isIndexed()) {
        cbody = level.world->getBody(wheel.asNumber());
    }
    opentime = key("opentime").asNumber();
    closetime = key("closetime").asNumber();
    // Replaces whatever joint the definition's jid gave, since the code below relies on a revolute
    // one.
    joint = body ? body->findJoint("revolute") : nullptr;
    if (!joint) {
        throw GameError("door without a revolute joint");
    }
    // The angle at creation is the closed position that update later measures against.
    jangle = joint->getJointPosition();
    lastjspeed = revolute(joint)->GetJointSpeed();
    lastjangle = jangle;
    state = "closed";
    time = 0;
}

void Door::destroy() {
    if (creak) {
        creak->stop();
    }
    creak.reset();
    cbody.reset();
    Interactive::destroy();
}

void Door::beginTouch(double, double) {
    open();
}

void Door::open() {
    // A closing door may be opened again; update relies on this when closing takes too long.
    if (state == "open" || broken()) {
        return;
    }
    state = "open";
    time = 0;
    revolute(joint)->EnableMotor(false);
    playSoundAt(*this, "dooropen");
}

void Door::close() {
    if (state == "closing" || broken()) {
        return;
    }
    state = "closing";
    time = 0;
    revolute(joint)->EnableMotor(true);
    creak = playSound(*lvl, "doorclose");
    if (creak) {
        moveSound(soundValue(creak));
    }
}

void Door::shut() {
    if (broken()) {
        return;
    }
    state = "closed";
    time.reset();
    // Loudness is half the motor's set speed, at most 1: a speed of -1.5 gives 0.75, and 0.2 or
    // less is silent.
    const double v =
        std::min(std::abs(static_cast<double>(revolute(joint)->GetMotorSpeed())) / 2, 1.0);
    if (v > 0.1) {
        playSoundAt(*this, "doorshut", v);
    }
    if (creak) {
        creak->stop();
    }
    creak.reset();
    lastjspeed = revolute(joint)->GetJointSpeed();
    lastjangle = jangle;
}

void Door::swing(double dt) {
    // Holding the door stops the clock. The value read below is present even then, because open
    // set it to 0.
    if (!getTouch()) {
        time = time.value_or(0) + dt;
    }
    // This exit also keeps an opentime of 0 from reaching the division for the wheel.
    if (*time >= opentime) {
        close();
        return;
    }
    const double js = revolute(joint)->GetJointSpeed();
    if (opposite(js, lastjspeed)) {
        const double angle = joint->getJointPosition();
        // Loudness is the arc swung since the last reversal as a share of a half turn: 90 degrees
        // gives 0.5, and 18 degrees or less is silent. Louder swings creak about half the time.
        const double v = std::min(std::abs(lastjangle - angle) / std::numbers::pi, 1.0);
        lastjangle = angle;
        platform::Random* random = media().random;
        if (v > 0.1 && random && random->integer(1, 2) == 1) {
            playSoundAt(*this, js < 0 ? "doorcreakhigh" : "doorcreaklow");
        }
    }
    lastjspeed = js;
    if (cbody && !cbody->isDestroyed()) {
        b2Body* wheel = cbody->raw();
        // With opentime 2, the wheel stands at 90 degrees after 1 s and nears 180 as the door is
        // about to close.
        const double turn = std::min(*time / opentime, 1.0) * std::numbers::pi;
        wheel->SetTransform(wheel->GetPosition(), static_cast<float>(turn));
    }
}

void Door::update(double dt) {
    if (broken()) {
        return;
    }
    if (state == "open") {
        swing(dt);
    } else if (state == "closing") {
        time = time.value_or(0) + dt;
        // With the default closetime the door gets 4 + 2 = 6 s before it reopens.
        if (*time > closetime + closewait) {
            open();
            return;
        }
        if (std::abs(joint->getJointPosition() - jangle) < limit) {
            shut();
        }
    }
}

} // namespace marbellow::obj
