/*
 * Keeps one level's objects, event handlers and routines, and lets them change or tear down the
 * level while they run. Object calls walk two lists, the objects and their call sets, which must
 * match index for index. The call walk and the scheduler test `m_destroyed` as they go, since code
 * they run may end in `destroy`. Teardown parks what may still be in use in `m_remains`.
 */
#include "core/level/level.hpp"

#include "core/level/game.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"
#include "utils/pure/profile.hpp"

#include <algorithm>

namespace marbellow {

struct Level::Remains {
    EventTable events;
    std::vector<obj::ObjectPtr> objects;
    std::unique_ptr<b2d::World> world;
    scene::ViewPtr view;
    std::vector<scene::LayerPtr> layers;
};

Level::Level(Game& game)
    : data(Table::make()), world(std::make_unique<b2d::World>(0, 0)),
      view(std::make_shared<scene::View>(0, 0, game.services.windowWidth,
                                         game.services.windowHeight)),
      m_game(&game), m_remains(std::make_unique<Remains>()) {}

Level::~Level() {
    // The worlds go before the contact listener they call.
    m_remains.reset();
    // Members are freed in reverse order of declaration, which would free `m_contacts` before
    // `world`; this explicit reset turns that round.
    world.reset();
}

void Level::listenContacts(std::unique_ptr<b2ContactListener> listener) {
    // The world holds a bare pointer, so it gets the new listener before the assignment below
    // frees the old one.
    world->raw().SetContactListener(listener.get());
    m_contacts = std::move(listener);
}

obj::ObjectPtr Level::createObject(std::string_view type, const TablePtr& def,
                                   std::span<const Value> args) {
    obj::ObjectPtr object = m_game->instance(type);
    object->create(*this, def, args);
    // If `create` itself tore the level down, the object is returned but not listed.
    if (!m_destroyed) {
        m_objects.push_back(object);
        m_calls.push_back(object->classInfo().allCalls());
    }
    return object;
}

void Level::destroyObject(obj::Base& object) {
    auto found = std::find_if(m_objects.begin(), m_objects.end(),
                              [&](const obj::ObjectPtr& o) { return o.get() == &object; });
    if (found == m_objects.end()) {
        throw GameError("assertion failed!");
    }
    obj::ObjectPtr keep = std::move(*found);
    // The index comes from `found`, which erasing from `m_objects` invalidates, so the call set
    // goes first.
    m_calls.erase(m_calls.begin() + (found - m_objects.begin()));
    m_objects.erase(found);
    keep->destroy();
    m_game->bury(std::move(keep));
}

void Level::destroyObjects() {
    while (!m_objects.empty()) {
        // The object stays listed during its own `destroy`. With A, B, C listed, if C's `destroy`
        // removes A, C moves from index 2 to 1 and is found there.
        obj::ObjectPtr object = m_objects.back();
        object->destroy();
        // `destroy` may have removed other objects; drop this one wherever it now stands.
        auto found = std::find(m_objects.begin(), m_objects.end(), object);
        if (found != m_objects.end()) {
            m_calls.erase(m_calls.begin() + (found - m_objects.begin()));
            m_objects.erase(found);
        }
        m_remains->objects.push_back(std::move(object));
    }
}

obj::Base* Level::callObjects(obj::Call call, const obj::CallArgs& args) {
    MARBELLOW_PROFILE();
    for (std::size_t position = m_objects.size(); position >= 1; --position) {
        // A call may shorten the list: with five objects, if the call at position 5 removes three,
        // positions 4 and 3 are passed over and the walk goes on at 2.
        if (position > m_objects.size() || !obj::has(m_calls[position - 1], call)) {
            continue;
        }
        obj::Base* object = m_objects[position - 1].get();
        if (object->invoke(call, args)) {
            return object;
        }
        if (m_destroyed) {
            return nullptr;
        }
    }
    return nullptr;
}

Value Level::fire(std::string_view name, std::span<const Value> args) {
    MARBELLOW_PROFILE();
    if (m_destroyed) {
        return {};
    }
    auto found = events.find(name);
    if (found == events.end() || !found->second) {
        return {};
    }
    return found->second(*this, args);
}

void Level::addRoutine(const std::string& name, RoutineBody body) {
    auto task = std::make_shared<RoutineTask>();
    task->name = name;
    task->body = std::move(body);
    // A replaced routine that is running stays alive in the scheduler's walk.
    co.insert_or_assign(name, std::move(task));
}

void Level::resumeRoutines(double dt) {
    MARBELLOW_PROFILE();
    m_walk.clear();
    for (const auto& [name, task] : co) {
        m_walk.push_back(task);
    }
    for (const RoutineTaskPtr& task : m_walk) {
        if (m_destroyed) {
            break;
        }
        // Matched by pointer, not name: a routine dropped or replaced earlier in this walk is not
        // resumed, and its replacement waits for the next walk.
        auto entry =
            std::find_if(co.begin(), co.end(), [&](const auto& e) { return e.second == task; });
        if (entry == co.end()) {
            continue;
        }
        // A sleep of 0.05 with steps of 0.02 leaves 0.03, then 0.01, then -0.01, so the third step
        // resumes it; a sleep of 0 is due at once.
        double t = task->sleep - dt;
        if (t > 0) {
            task->sleep = t;
            continue;
        }
        Routine::Outcome outcome;
        if (!task->started) {
            task->started = true;
            try {
                task->routine = task->body(*this, dt);
                outcome = task->routine.resume(dt);
            } catch (const std::exception& failure) {
                outcome = {Routine::Outcome::Kind::failed, 0, failure.what()};
            }
        } else {
            outcome = task->routine.resume(dt);
        }
        if (outcome.kind == Routine::Outcome::Kind::slept) {
            task->sleep = outcome.seconds;
            continue;
        }
        log("coroutine:", task->name,
            "(" +
                (outcome.kind == Routine::Outcome::Kind::failed ? outcome.failure
                                                                : std::string("finished")) +
                ")");
        task->sleep = 0;
        if (!m_destroyed) {
            // The body may have replaced itself under its own name; that new entry must stay.
            auto still = co.find(task->name);
            if (still != co.end() && still->second == task) {
                co.erase(still);
            }
        }
    }
    // The walk kept every routine alive while it might be running; those dropped go now.
    m_walk.clear();
}

void Level::destroy() {
    if (m_destroyed) {
        return;
    }
    destroyObjects();
    // Set only after the objects are gone, so that their `destroy` can still fire events and use
    // the world.
    m_destroyed = true;
    data.reset();
    for (auto& [name, event] : events) {
        m_remains->events.emplace(name, std::move(event));
    }
    events.clear();
    co.clear();
    if (world) {
        world->unload();
        m_remains->world = std::move(world);
    }
    if (view) {
        view->destroy();
        m_remains->view = std::move(view);
    }
    m_remains->layers = std::move(layers);
    layers.clear();
    materials.clear();
}

std::string_view Level::materialOf(const b2d::Body* body) const {
    auto found = materials.find(body);
    return found == materials.end() ? std::string_view("none") : found->second.name;
}

obj::Base* Level::object(const Value& name) const {
    if (!obj || name.isNil()) {
        return nullptr;
    }
    // An entry that is no reference, or that refers to something other than an object, gives null.
    const Value& found = obj->getKey(name.isNumber() ? Key(name.asNumber()) : Key(name.asString()));
    return found.isRef() ? dynamic_cast<obj::Base*>(found.ref().get()) : nullptr;
}

} // namespace marbellow
