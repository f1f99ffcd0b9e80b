#pragma once

// The game: the one application-wide record of the level runtime. It holds the class registry,
// the default events and routines and the level lifecycle (load, update, sync, flushStats,
// unload) that the level runner drives. The media and progress modules reach it through
// `GameServices`, which the program wires.

#include "core/bindings.hpp"
#include "core/level/definition.hpp"
#include "core/level/level.hpp"
#include "core/level/ports.hpp"
#include "obj/base.hpp"
#include "obj/media.hpp"
#include "utils/pure/oo.hpp"
#include "utils/pure/value.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Random;
class Renderer;
} // namespace platform

namespace marbellow {

class Assets;
class LocaleTable;
struct Options;

struct GameServices {
    // A data file in the literal-table form (the `load` of `app`); nil when missing.
    std::function<Value(std::string_view path)> load;
    // Plays a sound group at the sound volume times `factor` and returns the playing source.
    std::function<SourcePtr(std::string_view group, double factor)> playSound;
    // The effect table's effects made on a new level's layers (0 to 5), by name.
    std::function<LevelEffects(std::span<const scene::LayerPtr> layers)> newEffects;
    // A light source on the layer.
    std::function<LevelLightPtr(scene::Layer& layer)> newLightSource;
    MusicTracks* music = nullptr;
    obj::Media media;
    // The progress record and what stores it (sync with the portal, then the progress file).
    TablePtr progress;
    std::function<void()> storeProgress;
    // Where `sync` draws the level's view; nothing is drawn without one.
    platform::Renderer* renderer = nullptr;
    // Physics iterations and the window the level views cover (pixels).
    int viterations = 10;
    int piterations = 8;
    double windowWidth = 800;
    double windowHeight = 600;
    // What a level tells the player beyond its tips: the active locale table, the key bindings
    // (key name to action), whether the system is mobile, and an alert shown for some seconds.
    std::function<const LocaleTable*()> lang;
    const KeyBindings* bindings = nullptr;
    bool mobile = false;
    std::function<void(std::string text, double seconds)> alert;
    // Window position of a pressed pointer (for "mouse" the live mouse); none when unknown.
    std::function<std::optional<std::pair<double, double>>(const Value& id)> pointer;
};

class Game {
  public:
    // Prints "loading game objects" and registers the object classes of `obj::objectClasses`.
    explicit Game(GameServices services);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameServices services;
    ClassRegistry<obj::Base> classes;
    RoutineTable co;
    EventTable events;
    // The current level, set by the level runner after each swap.
    LevelPtr lvl;

    // Registers a class under its `info.name`; its parent must be registered first.
    template <typename T>
    void define() {
        const obj::ClassInfo& info = T::info;
        classes.define(std::string(info.name),
                       info.parent ? std::string(info.parent->name) : std::string(),
                       [] { return std::unique_ptr<obj::Base>(std::make_unique<T>()); });
    }
    // A new instance of the class; a type without a class raises GameError with the type.
    obj::ObjectPtr instance(std::string_view type) const;

    LevelPtr newLevel();
    LevelPtr load(const LevelDefPtr& def);
    // Creates the objects of an object definition or a sub-section (see `LevelDef::obj`).
    void loadobj(Level& lvl, const TablePtr& def);
    void update(Level& lvl, double dt);
    void sync(Level& lvl, double dt);
    void flushStats(Level& lvl);
    // Tears the level down; its memory waits in the graveyard.
    void unload(const LevelPtr& lvl);

    // Keeps something that may still be on the call stack until `collectGarbage`.
    void bury(std::shared_ptr<void> remains);
    // The safe point: the level runner calls it after its step loop.
    void collectGarbage();

  private:
    std::vector<std::shared_ptr<void>> m_graveyard;
};

} // namespace marbellow
