#pragma once

#include "core/level/definition.hpp"
#include "utils/pure/value.hpp"

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace bench::busy {

// What the busy level's functions did: the pendulums' passes through their sensors (each fires
// "pass") and the trapdoors those passes opened.
struct Tally {
    long long passes = 0;
    long long doorsOpened = 0;
};

// A player's hands on the sliders: each pointer holds one slider at a time for a second, drags
// it to both ends of its rail and back, lets go and takes the next one, so every slider is
// dragged in turn. Each hand starts an eighth of a hold after the one before.
class Hands {
  public:
    static constexpr int kCount = 8;
    static constexpr double kHold = 1;

    Hands();
    // Moves the hands by `dt` through the level's own press, move and release.
    void step(marbellow::Level& lvl, double dt);
    // The window position of pointer `id` (1 to kCount) while it is held.
    std::optional<std::pair<double, double>> window(const marbellow::Value& id) const;

  private:
    struct Hand {
        int slider = -1;
        double held = 0;
        double fromX = 0, y = 0;
        std::optional<std::pair<double, double>> window;
    };
    void grab(marbellow::Level& lvl, int k);
    void letGo(marbellow::Level& lvl, int k);
    void place(marbellow::Level& lvl, Hand& hand, double x);

    std::array<Hand, kCount> m_hands;
    std::array<marbellow::Value, kCount> m_ids;
    int m_next = 0;
};

// The busy level over the world of `worldText` (map "busy.ser"): its sliders, trapdoors and
// pendulum triggers as the game's object classes, fireflies swarming round the first twenty
// pendulums and flocks of birds crossing its sky. Its "update" moves the hands.
struct Setup {
    marbellow::LevelDefPtr def;
    std::shared_ptr<Tally> tally;
    std::shared_ptr<Hands> hands;
};
Setup level();

} // namespace bench::busy
