// The three drop targets: a ball that drives one up its joint latches it there until the round is
// won; the third latched target of rounds 1 to 4 gives an extra ball.

#include "core/level/checked_ids.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/scenes/pinball/table.hpp"

#include <array>

namespace marbellow::pinball {

// The targets' joints stay for the whole game: they are looked up once.
Routine springs(Level& lvl, double) {
    std::array<b2d::JointPtr, kTargetJoints.size()> joints;
    for (std::size_t k = 0; k < kTargetJoints.size(); ++k) {
        joints[k] = checked::prismaticJoint(lvl, kTargetJoints[k]);
    }
    while (!isOver(lvl)) {
        for (std::size_t k = 0; k < joints.size(); ++k) {
            const b2d::JointPtr& joint = joints[k];
            auto* slide = static_cast<b2PrismaticJoint*>(joint->raw()); // of the kind just checked
            b2Body* target = slide->GetBodyB();
            target->SetAwake(true);
            Table& latched = listAt(lvl, key::springs);
            const auto number = static_cast<double>(k + 1);
            if (truthy(latched.get(number))) {
                target->SetGravityScale(-1);
                continue;
            }
            target->SetGravityScale(1);
            if (joint->getJointPosition() < 0 && slide->GetJointSpeed() < 0) {
                target->SetGravityScale(-1);
                shineAt(lvl, target->GetPosition());
                latched.set(number, true);
                const bool all = truthy(latched.get(1.0)) && truthy(latched.get(2.0)) &&
                                 truthy(latched.get(3.0));
                if (numberOr(lvl, key::round, 1) < 5 && all) {
                    kit::playSound(lvl, "notification");
                    lvl.event("extra");
                }
            }
        }
        co_yield 0;
    }
}

} // namespace marbellow::pinball
