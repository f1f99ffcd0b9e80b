#pragma once

#include "core/level/ports.hpp"
#include "obj/timed_effect.hpp"
#include "platform/graphics/transform.hpp"
#include "platform/graphics/types.hpp"
#include "utils/host/scene/layer.hpp"
#include "utils/host/scene/sprite.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Clock;
class Random;
} // namespace platform

namespace marbellow {

namespace b2d {
class Body;
}

// One particle: a pool sprite and its motion. Times are clock seconds, velocities m/s (y up).
struct Particle {
    scene::SpritePtr sprite;
    double spawn = 0, sync = 0;
    double xv = 0, yv = 0;
    double life = 0;
    double iscale = 1, dscale = 0;
    double ialpha = 1, dalpha = 0;
};

// The sprites every particle effect of the run draws with, made once (option `particles` of them)
// and never destroyed. Free records form a stack: the last returned is the next taken. A free
// record's sprite is on no layer.
class ParticlePool {
  public:
    explicit ParticlePool(std::size_t count);
    ParticlePool(const ParticlePool&) = delete;
    ParticlePool& operator=(const ParticlePool&) = delete;

    // The top free record, or none when all are in use.
    Particle* take();
    void give(Particle* particle);
    std::size_t size() const { return m_records.size(); }
    std::size_t available() const { return m_free.size(); }

  private:
    std::vector<Particle> m_records;
    std::vector<Particle*> m_free;
};

// What every sprite of an effect shows.
struct ParticleGraphic {
    std::shared_ptr<const platform::Drawable> drawable;
    platform::Placement placement;
};

// Particles emitted onto one layer, aged by the clock (not by level time). Lifetime, scale, alpha,
// colour and mode are taken at emission; gravity acts on live particles at each sync.
//
// Ownership: the pool and the clock outlive the effect; the effect holds its layer. Call `clear`
// before the layer is destroyed, so the pool's sprites survive it (the destructor clears too).
class ParticleEffect final : public LevelEffect, public obj::TimedEffect {
  public:
    ParticleEffect(ParticlePool& pool, scene::LayerPtr layer, ParticleGraphic graphic,
                   const platform::Clock& clock, platform::Random& random);
    ~ParticleEffect();
    ParticleEffect(const ParticleEffect&) = delete;
    ParticleEffect& operator=(const ParticleEffect&) = delete;

    // Settings. gravity m/s² (y up); colour 0 to 255; lives from (l1 + l2)/2 to (3·l2 - l1)/2
    // seconds (GameError when l2 < l1); scale and alpha: at birth, at death, random spread of the
    // change.
    void gravity(double x, double y);
    void color(double r, double g, double b);
    void mode(platform::BlendMode m);
    void lifetime(double l1, double l2);
    void scale(double initial, double final, double random);
    void alpha(double initial, double final, double random) override;

    // One particle at world point (x, y), born at clock time t (now when absent); none when the
    // pool is empty.
    Particle* insert(double x, double y, double vx, double vy, std::optional<double> t);
    bool insertAt(double x, double y, double vx, double vy, double t) override {
        return insert(x, y, vx, vy, t) != nullptr;
    }
    void insert(double x, double y, double vx, double vy) override { insert(x, y, vx, vy, {}); }
    // Returns an active particle (at 0-based place i of `active()`, looked up when absent) to the
    // pool; anything else is left alone.
    void remove(Particle* particle, std::optional<std::size_t> hint = {});
    // count particles at random points inside the body's circles and polygons, born now. A body
    // without area (no fixture, or only chains and edges) has no inside: a point is sought in its
    // box at most `bodyAttempts` times, and then the emission ends instead of looping.
    void emitBody(int count, const b2d::Body& body, double vx, double vy) override;
    // count particles from (x1, y1) towards (x2, y2), born as if spread over the last dt seconds;
    // stops at the first insert the pool refuses.
    void emitTrail(int count, double dt, double x1, double y1, double x2, double y2, double vx,
                   double vy) override;
    // Advances one particle to clock time t; false when its life is over.
    bool syncParticle(Particle& particle, double t);
    // Advances every particle to now and returns the expired ones to the pool.
    void sync() override;
    void clear() override;
    double clock() const override;

    // Oldest first.
    const std::vector<Particle*>& active() const { return m_active; }

    static constexpr int bodyAttempts = 1000;

  private:
    void removeAt(std::size_t i);

    ParticlePool& m_pool;
    scene::LayerPtr m_layer;
    ParticleGraphic m_graphic;
    const platform::Clock& m_clock;
    platform::Random& m_random;
    std::vector<Particle*> m_active;

    double m_gx = 0, m_gy = 0;
    double m_r = 255, m_g = 255, m_b = 255;
    platform::BlendMode m_mode = platform::BlendMode::alpha;
    double m_lifeMiddle = 0, m_lifeRange = 0;
    double m_scale = 1, m_scaleChange = 0, m_scaleRandom = 0;
    double m_alpha = 1, m_alphaChange = 0, m_alphaRandom = 0;
};

} // namespace marbellow
