/*
 * Carries a level from its definition to its teardown. `load` builds the world, data, layers,
 * effects, lights, objects, routines and events in that order, then fires the first events. Each
 * frame `update` moves time and physics on before any level code runs, and `sync` brings effects
 * and lights up to date before drawing. `flushStats` adds the level's results to the progress
 * record and empties its data, while `unload` dismantles the level but keeps its memory in the
 * graveyard until `collectGarbage`. Level code may destroy its own level, which is why the frame
 * methods test for that again between steps.
 */
#include "core/level/game.hpp"

#include "core/level/events.hpp"
#include "core/level/routines.hpp"
#include "obj/registry.hpp"
#include "utils/host/b2d/ser.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"
#include "utils/pure/profile.hpp"

#include <algorithm>
#include <charconv>
#include <string>

namespace marbellow {

namespace {

constexpr int kLayerCount = 6;

// Hands every beginning contact of a level's world to the default contact handler.
class ContactForwarder : public b2ContactListener {
  public:
    explicit ContactForwarder(Level& lvl) : m_lvl(lvl) {}
    void BeginContact(b2Contact* contact) override {
        beginContact(m_lvl, contact->GetFixtureA(), contact->GetFixtureB(), contact);
    }

  private:
    Level& m_lvl;
};

// The title as a list position when it reads as a number, else as a text key.
std::optional<Key> titleKey(const Value& title) {
    if (title.isNumber()) {
        return Key(title.asNumber());
    }
    const std::string* text = title.string();
    if (!text) {
        return std::nullopt;
    }
    double n = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    // The whole text must be a number: "12" becomes position 12, the same key as the number 12,
    // while "12a" stops at the "a" and stays a text key.
    if (ec == std::errc() && end == text->data() + text->size() && !text->empty()) {
        return Key(n);
    }
    return Key(*text);
}

std::string textOf(const Value& v) {
    if (v.isNumber()) {
        return detail::formatNumber(v.asNumber());
    }
    return v.isString() ? v.asString() : std::string(v.typeName());
}

double numberOr(const Value& v, double fallback) {
    const double* n = v.number();
    return n ? *n : fallback;
}

} // namespace

Game::Game(GameServices given) : services(std::move(given)) {
    log("loading game objects");
    for (const obj::ObjectClass& objectClass : obj::objectClasses()) {
        classes.define(std::string(objectClass.name()), std::string(objectClass.parent()),
                       objectClass.make);
    }
    co = defaultRoutines();
    events = defaultEvents();
}

obj::ObjectPtr Game::instance(std::string_view type) const {
    if (!classes.defined(type)) {
        throw GameError(std::string(type));
    }
    return obj::ObjectPtr(classes.instance(type));
}

LevelPtr Game::newLevel() {
    return std::make_shared<Level>(*this);
}

LevelPtr Game::load(const LevelDefPtr& def) {
    MARBELLOW_PROFILE();
    if (!def->data) {
        throw GameError("level without data");
    }
    const Table& defData = *def->data;
    log("loading level:", textOf(defData.get("title")));
    LevelPtr lvl = newLevel();
    lvl->def = def;

    const std::string file = "lvl/ser/" + defData.get("map").asString();
    const Value world = services.load ? services.load(file) : Value();
    b2d::load(*lvl->world, b2d::worldList(world, file), file);
    lvl->listenContacts(std::make_unique<ContactForwarder>(*lvl));

    lvl->view->setScene(0, 0, 6, 4);
    // Made before the effects and lights, which are both built on these layers.
    for (int i = 0; i < kLayerCount; ++i) {
        lvl->layers.push_back(lvl->view->newLayer(0, 0));
    }

    // Set ahead of the copy below, so a `time` in the definition would win.
    lvl->data->set("time", 0);
    // The level gets its own table, so setting keys during play or clearing it in `flushStats`
    // leaves the definition's table as it was for the next load.
    for (std::size_t i = 1; i <= defData.size(); ++i) {
        lvl->data->set(static_cast<double>(i), defData.at(i));
    }
    for (const auto& [key, value] : defData.fields()) {
        lvl->data->setKey(key, value);
    }

    if (services.newEffects) {
        lvl->fx = services.newEffects(lvl->layers);
    }

    if (def->lights) {
        const Table& lights = *def->lights;
        const Table* ignore = lights.get("ignore").tableOrNull();
        if (!ignore) {
            throw GameError("lights without ignore");
        }
        std::vector<b2d::BodyPtr> bodies;
        for (const Value& id : ignore->items()) {
            b2d::BodyPtr body = lvl->world->getBody(id.asNumber());
            if (!body) {
                throw GameError(detail::formatNumber(id.asNumber()));
            }
            bodies.push_back(std::move(body));
        }
        const double layer = lights.get("layer").asNumber();
        // Written as a negated range so that NaN is refused too. A fraction passes and is cut off
        // by the cast: 2.5 picks layer 2.
        if (!(layer >= 0 && layer < kLayerCount) || !services.newLightSource) {
            throw GameError("invalid light layer");
        }
        lvl->lights = services.newLightSource(*lvl->layers[static_cast<std::size_t>(layer)]);
        lvl->lights->ignoreBodies(bodies);
    }

    if (!def->obj) {
        throw GameError("level without objects");
    }
    lvl->obj = Table::make();
    loadobj(*lvl, def->obj);

    for (const auto& [name, body] : co) {
        lvl->addRoutine(name, body);
    }
    // Added after the defaults, so that a level's routine can replace the one of the same name.
    for (const auto& [name, body] : def->co) {
        lvl->addRoutine(name, body);
    }
    // A copy: the level's handlers override names here without touching the defaults other levels
    // get.
    lvl->events = events;
    for (const auto& [name, handler] : def->events) {
        lvl->events.insert_or_assign(name, handler);
    }

    // The objects already exist at this point, and with the default `spawn` handler a `load`
    // handler can already read `spawnx` and `spawny`.
    lvl->event("spawn");
    lvl->event("load");
    return lvl;
}

// Walks the definition tree depth first. A section with a `type` and the items {bid = 3} and 4
// creates two objects of that type: the 4 is wrapped as {bid = 4} and both find `type` through
// their parent. A record without positional items is itself one object.
void Game::loadobj(Level& lvl, const TablePtr& def) {
    if (def->size() == 0) {
        const Value& type = def->get("type");
        lvl.createObject(type.isString() ? std::string_view(type.asString()) : "nil", def);
        return;
    }
    for (std::size_t i = 1; i <= def->size(); ++i) {
        const Value& item = def->at(i);
        TablePtr child;
        if (item.isNumber()) {
            // Made anew at every load: the definition keeps the bare number.
            child = Table::make();
            child->set("bid", item);
        } else if (item.isTable()) {
            child = item.table();
        } else {
            // An item of another kind ends the section; the items after it create nothing.
            break;
        }
        // Must precede the recursive call, which may need a `type` that only the parent holds.
        child->setParent(def);
        loadobj(lvl, child);
    }
}

void Game::update(Level& lvl, double dt) {
    MARBELLOW_PROFILE();
    if (lvl.destroyed()) {
        return;
    }
    lvl.data->set("time", numberOr(lvl.data->get("time"), 0) + dt);
    lvl.world->step(dt, services.viterations, services.piterations);
    obj::CallArgs args;
    args.dt = dt;
    lvl.callObjects(obj::Call::update, args);
    // An object's update may have unloaded the level, so neither the event nor the routines may
    // run on it.
    if (lvl.destroyed()) {
        return;
    }
    lvl.event("update", dt);
    if (lvl.destroyed()) {
        return;
    }
    lvl.resumeRoutines(dt);
}

void Game::sync(Level& lvl, double dt) {
    MARBELLOW_PROFILE();
    if (lvl.destroyed()) {
        return;
    }
    obj::CallArgs args;
    args.dt = dt;
    lvl.callObjects(obj::Call::sync, args);
    if (lvl.destroyed()) {
        return;
    }
    // Comes before the effects, lights and drawing, so what its handler changes shows in this
    // frame.
    lvl.event("sync", dt);
    for (const auto& [name, effect] : lvl.fx) {
        effect->sync();
    }
    if (lvl.lights && lvl.world) {
        lvl.lights->sync(*lvl.world);
    }
    if (lvl.view && services.renderer) {
        lvl.view->draw(*services.renderer);
    }
}

void Game::flushStats(Level& lvl) {
    if (!services.progress || !lvl.data) {
        return;
    }
    Table& record = *services.progress;
    // Fired before the data is read, so a handler can still adjust the results or write to the
    // record itself.
    lvl.event("flush", services.progress);
    Table& data = *lvl.data;
    const std::optional<Key> n = titleKey(data.get("title"));
    if (n && truthy(data.get("complete"))) {
        record.get("level_completed").asTable().setKey(*n, true);
        // A level that lost no waypoint, or counted none at all, is optimal.
        if (numberOr(data.get("nloss"), 0) == 0) {
            record.get("level_optimal").asTable().setKey(*n, true);
        }
        if (isTrue(data.get("bonus"))) {
            record.get("level_bonus").asTable().setKey(*n, true);
        }
    }
    record.set("distance", numberOr(record.get("distance"), 0) + numberOr(data.get("distance"), 0));
    record.set("elapsed", numberOr(record.get("elapsed"), 0) + numberOr(data.get("time"), 0));
    // Keeps a second flush from adding the same distance and time again. It also removes `title`,
    // `ball` and the spawn position, so an "unload" handler that runs afterwards finds none of
    // them.
    data.clear();
    if (services.storeProgress) {
        services.storeProgress();
    }
}

void Game::unload(const LevelPtr& lvl) {
    MARBELLOW_PROFILE();
    // First, because the caller's pointer may be replaced while code of this level is still on the
    // call stack. The "unload" event follows while effects, lights and routines are still in
    // place.
    bury(lvl);
    lvl->event("unload");
    for (const auto& [name, effect] : lvl->fx) {
        effect->clear();
    }
    lvl->fx.clear();
    if (lvl->lights) {
        lvl->lights->destroy();
        lvl->lights.reset();
    }
    lvl->co.clear();
    lvl->destroy();
    lvl->def.reset();
    lvl->obj.reset();
}

// A `shared_ptr<void>` keeps the deleter of the original type, so objects of any type can wait
// here.
void Game::bury(std::shared_ptr<void> remains) {
    m_graveyard.push_back(std::move(remains));
}

// May run destructors of levels, so it must not be called from inside level code.
void Game::collectGarbage() {
    m_graveyard.clear();
}

} // namespace marbellow
