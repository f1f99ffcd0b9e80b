#pragma once

// The root of the level-object classes. Every class derives from `Base` (directly or through
// another class), keeps a static `info` describing it and overrides `classInfo` to return it:
//
//     class Trigger : public Base {
//       public:
//         static const ClassInfo info; // {"trigger", &Base::info, Call::update, keys, methods}
//         const ClassInfo& classInfo() const override { return info; }
//         void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
//         void update(double dt) override;
//     };
//
// Chain rule: `create` first calls the parent's `create`, `destroy` calls the parent's last.
// The runtime's by-name calls are virtual functions; a class takes part in a walk only for the
// calls its `info.calls` mask names (the mask is inherited: a class adds to its parent's), so
// an object whose class lacks the call is skipped exactly.
//
// Ownership: the level's object list owns its objects; an object does not own its body or joint.
// A destroyed object may still be on the call stack; the game frees it at its next safe point.

#include "utils/host/b2d/world.hpp"
#include "utils/pure/value.hpp"

#include <memory>
#include <span>
#include <string_view>

namespace marbellow {
class Level;
}
namespace marbellow::scene {
class Sprite;
}

namespace marbellow::obj {

struct Media;

// The operations the runtime calls on every object of a level, newest first.
enum class Call : unsigned {
    none = 0,
    update = 1u << 0,
    sync = 1u << 1,
    press = 1u << 2,
    release = 1u << 3,
    pause = 1u << 4,
    unpause = 1u << 5,
    collect = 1u << 6,
};
constexpr Call operator|(Call a, Call b) {
    return static_cast<Call>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(Call mask, Call call) {
    return (static_cast<unsigned>(mask) & static_cast<unsigned>(call)) != 0;
}

// Arguments of a by-name call: `dt` (seconds) for update and sync, the pointer id and scene
// position (metres) for press and release.
struct CallArgs {
    double dt = 0;
    const Value* id = nullptr;
    double x = 0, y = 0;
};

class Base;

// A definition key a class reads, with its default (nil for "none").
struct DefKey {
    std::string_view name;
    Value fallback;
};

// An operation that data may call by name (the `callobj` event): the object, then the arguments.
struct Method {
    std::string_view name;
    Value (*call)(Base& self, std::span<const Value> args);
};

struct ClassInfo {
    std::string_view name;
    const ClassInfo* parent; // null for `base`
    Call calls;              // the by-name calls this class adds to its parent's
    std::span<const DefKey> keys;
    std::span<const Method> methods;

    Call allCalls() const;
    // Looked up through the parents; null when no class of the chain has it.
    const Method* method(std::string_view name) const;
    const DefKey* key(std::string_view name) const;
    bool derives(std::string_view ancestor) const;
};

class Base : public Referable, public std::enable_shared_from_this<Base> {
  public:
    static const ClassInfo info;
    virtual const ClassInfo& classInfo() const { return info; }
    std::string_view kind() const override { return classInfo().name; }

    // Keeps the level, looks up `bid` and `jid`, enters a named object in the level's `obj`.
    // `args` are the further arguments of `createObject`.
    virtual void create(Level& lvl, const TablePtr& def, std::span<const Value> args);
    // Unlists a named object, then forgets the level, body and joint.
    virtual void destroy();

    // The by-name calls; each runs only for classes whose mask names it. A press or release
    // that returns true ends the walk and consumes the action.
    virtual void update(double) {}
    virtual void sync(double) {}
    virtual bool press(const Value&, double, double) { return false; }
    virtual bool release(const Value&, double, double) { return false; }
    virtual void pause() {}
    virtual void unpause() {}
    // Removes the object from its level when its body was destroyed by the physics engine.
    virtual void collect();

    // Runs a by-name call when the class has it; true only when the call returned true.
    bool invoke(Call call, const CallArgs& args);
    // Calls a method of the class's method table; an unknown name raises GameError.
    Value callMethod(std::string_view name, std::span<const Value> args);

    // The sprite of a class that draws one (the sprite class and below); null otherwise.
    virtual scene::Sprite* getSprite() { return nullptr; }

    // Fires the level event "sound" with the source at the body's position (z = 0).
    void moveSound(const Value& source);

    // A definition key: the definition's own or inherited value (a live lookup), else the
    // default of the class key table. A key that no class of the chain declares is an error.
    Value key(std::string_view name) const;
    // What the run gives objects to draw and sound with (the game's services); set by `create`.
    Media& media() const { return *m_media; }
    const TablePtr& def() const { return m_def; }

    Level* lvl = nullptr;
    b2d::BodyPtr body;
    b2d::JointPtr joint;
    Value name;

  private:
    TablePtr m_def;
    // The game outlives its levels' objects, so this stays valid after `destroy`.
    Media* m_media = nullptr;
};

using ObjectPtr = std::shared_ptr<Base>;

} // namespace marbellow::obj
