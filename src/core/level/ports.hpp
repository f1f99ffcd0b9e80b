#pragma once

// What the level runtime needs of the media modules, kept minimal: the game wires real
// implementations (particle effects, light source, sound groups, music tracks) into these.

#include "utils/pure/value.hpp"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Source;
}

namespace marbellow {

namespace b2d {
class Body;
class World;
} // namespace b2d
namespace scene {
class Layer;
}

// One particle effect of a level (the effect table's entries). Positions are world metres,
// velocities metres per second, y up.
class LevelEffect {
  public:
    virtual ~LevelEffect() = default;
    virtual void insert(double x, double y, double vx, double vy) = 0;
    virtual void emitBody(int count, const b2d::Body& body, double vx, double vy) = 0;
    // `count` particles from (x1, y1) towards (x2, y2), born as if spread over the last dt s.
    virtual void emitTrail(int count, double dt, double x1, double y1, double x2, double y2,
                           double vx, double vy) = 0;
    // Advances the particles to now and returns the expired ones to the pool.
    virtual void sync() = 0;
    // Returns every particle to the pool.
    virtual void clear() = 0;
};
using LevelEffectPtr = std::shared_ptr<LevelEffect>;
using LevelEffects = std::map<std::string, LevelEffectPtr, std::less<>>;

// The level's light source.
class LevelLight {
  public:
    virtual ~LevelLight() = default;
    virtual void ignoreBodies(const std::vector<std::shared_ptr<b2d::Body>>& bodies) = 0;
    // Re-casts the shadows of the world's bodies.
    virtual void sync(b2d::World& world) = 0;
    // Switches the light off and takes its sprites off the layer.
    virtual void destroy() = 0;
    // Off.
    virtual void setSource() = 0;
    // On with the bound image asset `path`, colour 0 to 255 per channel, alpha 0 to 1, size in
    // metres.
    virtual void setSource(std::string_view path, const std::array<double, 3>& color, double alpha,
                           double size) = 0;
    // World metres.
    virtual void setPosition(double x, double y) = 0;
};
using LevelLightPtr = std::shared_ptr<LevelLight>;

// The four music channels ("solo", "drums", "nature", "ambience"). Volumes 0 to 1, delays s.
class MusicTracks {
  public:
    virtual ~MusicTracks() = default;
    // Without a loop the channel's track fades out and stops over `delay`.
    virtual void playTrack(std::string_view channel, std::optional<std::string_view> loop,
                           double volume, std::optional<double> delay) = 0;
    virtual void fadeTrack(std::string_view channel, double volume,
                           std::optional<double> delay) = 0;
    virtual void syncTracks(double dt) = 0;
};

using SourcePtr = std::shared_ptr<platform::Source>;

// A playing sound as a value, so events can carry it.
class SoundRef : public Referable {
  public:
    explicit SoundRef(SourcePtr source) : source(std::move(source)) {}
    std::string_view kind() const override { return "source"; }
    SourcePtr source;
};

inline Value soundValue(SourcePtr source) {
    return Value(RefPtr(std::make_shared<SoundRef>(std::move(source))));
}

} // namespace marbellow
