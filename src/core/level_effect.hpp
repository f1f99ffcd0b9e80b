#pragma once

// A level's particle effect as the objects see it: the level's effect port and, for the comet,
// the effect's own clock, alpha setting and backdated particles.

#include "core/effects.hpp"
#include "core/ports.hpp"
#include "obj/timed_effect.hpp"

#include <memory>

namespace marbellow {

class GameEffect final : public LevelEffect, public obj::TimedEffect {
  public:
    explicit GameEffect(std::unique_ptr<ParticleEffect> effect) : m_effect(std::move(effect)) {}

    void insert(double x, double y, double vx, double vy) override {
        m_effect->insert(x, y, vx, vy);
    }
    void emitBody(int count, const b2d::Body& body, double vx, double vy) override {
        m_effect->emitBody(count, body, vx, vy);
    }
    void emitTrail(int count, double dt, double x1, double y1, double x2, double y2, double vx,
                   double vy) override {
        m_effect->emitTrail(count, dt, x1, y1, x2, y2, vx, vy);
    }
    void sync() override { m_effect->sync(); }
    void clear() override { m_effect->clear(); }

    double clock() const override { return m_effect->clock(); }
    void alpha(double initial, double final, double random) override {
        m_effect->alpha(initial, final, random);
    }
    bool insertAt(double x, double y, double vx, double vy, double t) override {
        return m_effect->insert(x, y, vx, vy, t) != nullptr;
    }

  private:
    std::unique_ptr<ParticleEffect> m_effect;
};

// The effects of the table, each behind its adapter.
inline LevelEffects adaptEffects(EffectMap made) {
    LevelEffects effects;
    for (auto& [name, effect] : made) {
        effects.emplace(name, std::make_shared<GameEffect>(std::move(effect)));
    }
    return effects;
}

} // namespace marbellow
