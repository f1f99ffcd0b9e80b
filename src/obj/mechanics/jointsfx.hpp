#pragma once

// Sound for a revolute or prismatic joint of the map: a loop per direction of motion whose
// volume and pitch follow the joint's speed between `minspeed` and `maxspeed`, a one-shot when
// the joint runs into a limit or gets locked, and a one-shot when it swings through the middle
// of its limits. The sound class `sfx` names the groups.
//
// The loops start with the object and stop with it; the pause menu pauses them.

#include "core/level/ports.hpp"
#include "obj/base.hpp"

#include <optional>

namespace marbellow::obj {

// The sound groups of one joint-sound class; null for none.
struct JointSounds {
    const char* name;
    const char* up;     // the loop while the speed is 0 or more
    const char* down;   // the loop while the speed is negative
    const char* limit;  // the one-shot at a limit or a new lock
    const char* middle; // the one-shot through the middle of the limits
};

class JointSfx : public Base {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void update(double dt) override;
    void pause() override;
    void unpause() override;

    // The class of that name, or null.
    static const JointSounds* soundClass(std::string_view name);

    const JointSounds* fx = nullptr;
    double minspeed = 0;
    double maxspeed = 0;
    std::optional<double> volume;
    std::optional<double> pitch;
    double stoptreshold = 0.01;
    SourcePtr up;
    SourcePtr down;
    // From the previous step.
    double speed = 0;
    double position = 0;
    bool limits = false;

  private:
    double ratio(double s) const;
    void playOnce(const char* group, double n);
    void silence();
};

} // namespace marbellow::obj
