#pragma once

#include "core/level/game.hpp"
#include "lvl/builder.hpp"
#include "support/game_services.hpp"
#include "support/recording_music.hpp"
#include "utils/host/scene/sprite.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace marbellow::test {

class FakeEffect : public LevelEffect {
  public:
    void insert(double, double, double, double) override { ++inserts; }
    void emitBody(int count, const b2d::Body&, double, double) override { emitted += count; }
    void emitTrail(int count, double, double, double, double, double, double, double) override {
        trails.push_back(count);
    }
    void sync() override { ++syncs; }
    void clear() override { ++clears; }
    int inserts = 0, emitted = 0, syncs = 0, clears = 0;
    std::vector<int> trails;
};

// Things that test objects write into, carried in their definitions.
class CallLog : public Referable {
  public:
    std::string_view kind() const override { return "log"; }
    std::vector<std::string> lines;
};

// A game over fake media that reads world files from the fixtures folder "runtime/".
class Harness {
  public:
    Harness();

    LevelDefPtr def(TablePtr obj, std::string map = "small.ser") const;
    LevelPtr load(const LevelDefPtr& def);
    // One fixed step at 60 steps per second.
    void step(const LevelPtr& lvl) { game->update(*lvl, 1.0 / 60); }

    std::vector<PlayedSound> sounds;
    std::map<std::string, std::shared_ptr<FakeEffect>> effects;
    RecordingMusic music;
    TablePtr progress;
    int stores = 0;
    std::unique_ptr<Game> game;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
};

// A test class that logs its calls ("update a") to the definition's `log`, consumes presses when
// `consume` is true, and in its `create` fires the event `shout` and creates the definition
// `child`.
class Probe : public obj::Base {
  public:
    static const obj::ClassInfo info;
    const obj::ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void update(double dt) override;
    void sync(double dt) override;
    bool press(const Value& id, double x, double y) override;
    scene::Sprite* getSprite() override { return sprite.get(); }

    scene::SpritePtr sprite = std::make_shared<scene::Sprite>(0, 0);
    std::function<void(Probe&)> onUpdate;
    std::string label;

  private:
    void note(const std::string& what);
};

// Overrides `update` but does not name it in its mask, so walks skip it.
class Mute : public obj::Base {
  public:
    static const obj::ClassInfo info;
    const obj::ClassInfo& classInfo() const override { return info; }
    void update(double) override { ++updates; }
    int updates = 0;
};

using lvl::rec;

} // namespace marbellow::test
