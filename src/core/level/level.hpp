#pragma once

// The level object: one running level. `load` of the game fills it, the level runner steps and
// draws it through the game, and `unload` of the game tears it down. Every event handler,
// routine and object receives it.
//
// Lifetime: a level may be torn down from inside its own step (a trigger firing `complete`, a
// routine changing level). `destroy` keeps the teardown order but moves what may still be on the
// call stack (handlers, routines, objects, the world) aside; the memory goes when the level
// itself is freed, which the game does only at a safe point (`Game::collectGarbage`).

#include "core/level/definition.hpp"
#include "core/level/ports.hpp"
#include "obj/base.hpp"
#include "utils/host/b2d/world.hpp"
#include "utils/host/scene/view.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace marbellow {

class Game;

// A routine of a level: its body until the first resume, then the running coroutine.
struct RoutineTask {
    std::string name;
    RoutineBody body;
    Routine routine;
    bool started = false;
    double sleep = 0; // seconds left before the next resume
};
using RoutineTaskPtr = std::shared_ptr<RoutineTask>;

class Level : public Referable {
  public:
    // Made by `Game::newLevel`: empty data, events and routines, a world without gravity and
    // a view over the whole window.
    explicit Level(Game& game);
    ~Level() override;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    std::string_view kind() const override { return "level"; }

    Game& game() const { return *m_game; }

    TablePtr data;
    EventTable events;
    std::map<std::string, RoutineTaskPtr, std::less<>> co;
    std::unique_ptr<b2d::World> world;
    scene::ViewPtr view;
    std::vector<scene::LayerPtr> layers;
    LevelDefPtr def;
    LevelEffects fx;
    LevelLightPtr lights;
    // Object name (text or number) to the object, set by the objects themselves.
    TablePtr obj;
    // Body materials for the contact sounds ("ball", "glass", "metal", "chain", "bumper",
    // "bell"), set by the material objects; a body without one counts as "none".
    struct Material {
        b2d::BodyPtr body; // keeps the handle, so its address names no other body
        std::string name;
    };
    std::unordered_map<const b2d::Body*, Material> materials;
    std::string_view materialOf(const b2d::Body* body) const;

    // Makes an object of the registered class `type` from `def`; it enters the object list only
    // after its `create` returned. An unregistered name raises GameError with the name.
    obj::ObjectPtr createObject(std::string_view type, const TablePtr& def,
                                std::span<const Value> args = {});
    // Removes the object from the list (it must be there), then calls its `destroy`.
    void destroyObject(obj::Base& object);
    // Newest to oldest: `destroy`, then out of the list.
    void destroyObjects();
    // Walks the objects newest first; stops at the object whose call returned true (and returns
    // it) or when the level is destroyed under the walk. An object removed during the walk
    // shifts the newer ones down, so one of them may be visited twice; objects created during
    // the walk are not visited.
    obj::Base* callObjects(obj::Call call, const obj::CallArgs& args = {});

    // Calls the handler of that name with the level and the arguments; nil when there is none
    // or the level is destroyed.
    template <typename... Args>
    Value event(std::string_view name, Args&&... args) {
        std::array<Value, sizeof...(Args)> values{Value(std::forward<Args>(args))...};
        return fire(name, values);
    }
    Value fire(std::string_view name, std::span<const Value> args);

    // Adds or replaces a routine under its name; it starts with sleep 0.
    void addRoutine(const std::string& name, RoutineBody body);
    // The scheduler, once per fixed step: lowers each sleep by dt and resumes the routines that
    // are due (the yielded number becomes the sleep exactly; the overshoot is not carried over).
    // A finished or failed routine prints its "coroutine:" line and is dropped.
    void resumeRoutines(double dt);

    // Objects newest first, then data, events and routines, the world (its ids and bodies),
    // the view and the layers.
    void destroy();
    bool destroyed() const { return m_destroyed; }

    // Installs the world's contact listener; the level keeps it as long as the world.
    void listenContacts(std::unique_ptr<b2ContactListener> listener);

    // The objects, oldest first.
    const std::vector<obj::ObjectPtr>& objects() const { return m_objects; }
    // The named object, or null.
    obj::Base* object(const Value& name) const;

  private:
    Game* m_game;
    bool m_destroyed = false;
    std::vector<obj::ObjectPtr> m_objects;
    // Each object's calls, beside the list, so that a walk reads only the objects it calls.
    std::vector<obj::Call> m_calls;
    std::unique_ptr<b2ContactListener> m_contacts;
    std::vector<RoutineTaskPtr> m_walk; // the routines of the current scheduler walk
    // What the teardown took away while it may still be running.
    struct Remains;
    std::unique_ptr<Remains> m_remains;
};

using LevelPtr = std::shared_ptr<Level>;

} // namespace marbellow
