/*
 * Turns pointer movement around the joint's anchor into torque, and the resulting joint speed into
 * the volume and pitch of a loop. The field target holds the pointer's last angle, not a goal for
 * the body; beginTouch sets it, update moves it along and endTouch clears it.
 */
#include "obj/interactive/drag.hpp"

#include "core/level/level.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"acceleration", 10}};

// A pointer movement of 10 degrees or more in one update gives full torque; smaller ones give a
// proportional share.
constexpr double kStep = 10 * std::numbers::pi / 180;

// The pointer's angle around the anchor, radians.
double angleAround(const b2Vec2& anchor, double x, double y) {
    return std::atan2(y - anchor.y, x - anchor.x);
}

} // namespace

const ClassInfo Drag::info{"drag", &Interactive::info, Call::update, kKeys, {}};

void Drag::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Interactive::create(level, def, args);
    joint = body ? body->findJoint("revolute") : nullptr;
    if (!joint) {
        throw GameError("drag without a revolute joint");
    }
    acceleration = key("acceleration").asNumber();
    force = body->raw()->GetMass() * acceleration;
    target.reset();
    volume = 0;
    sliding.start(level, "slider");
}

void Drag::destroy() {
    sliding.stop();
    target.reset();
    Interactive::destroy();
}

void Drag::beginTouch(double x, double y) {
    // Starting from the pointer's own angle avoids a jerk on first contact, and a touch already
    // under way keeps its angle.
    if (!target && !broken()) {
        target = angleAround(joint->raw()->GetAnchorA(), x, y);
    }
}

void Drag::endTouch(double, double) {
    target.reset();
}

void Drag::update(double dt) {
    if (broken()) {
        return;
    }
    if (target) {
        if (const std::optional<Point> at = getTouch()) {
            const double a = angleAround(joint->raw()->GetAnchorA(), at->x, at->y);
            const double turn = 2 * std::numbers::pi;
            // Wraps the difference into -180 to 180 degrees so that crossing the seam takes the
            // short way. From 170 to -170: -340 + 180 = -160, plus 360 is 200, minus 180 is 20.
            double da = std::fmod(a - *target + std::numbers::pi, turn);
            if (da < 0) {
                da += turn;
            }
            da -= std::numbers::pi;
            if (da != 0) {
                const double n = std::clamp(da / kStep, -1.0, 1.0);
                body->raw()->ApplyTorque(static_cast<float>(force * n), true);
                target = a;
            }
        }
    }
    const double speed = static_cast<b2RevoluteJoint*>(joint->raw())->GetJointSpeed();
    double v = std::min(std::abs(speed) / 10, 1.0);
    // Volume rises at once but falls by at most dt / 0.3, so full to silent takes 0.3 s. With dt
    // 0.03, a drop from 1 to 0 stops at 0.9.
    if (v < volume && volume - v > dt / 0.3) {
        v = std::max(volume - dt / 0.3, 0.0);
    }
    sliding.setLevel(*lvl, v);
    sliding.setPitch(1 + v * v);
    sliding.place(*this);
    volume = v;
}

} // namespace marbellow::obj
