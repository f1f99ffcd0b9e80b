#pragma once

// What the comet needs of its level's "comet" effect beyond the level's effect port: the
// effect's own clock, its alpha setting and particles born at a given clock time. The game's
// effect adapter implements both.

namespace marbellow::obj {

class TimedEffect {
  public:
    virtual ~TimedEffect() = default;
    virtual double clock() const = 0;
    virtual void alpha(double initial, double final, double random) = 0;
    // False when the particle pool is empty.
    virtual bool insertAt(double x, double y, double vx, double vy, double t) = 0;
};

} // namespace marbellow::obj
