/*
 * Keeps a body disabled until a touch enables it, then puts it back. create() records the starting
 * pose, beginTouch() moves `state` from inactive to active, and update() takes it through waiting
 * to respawn(), which makes it inactive again. `time` restarts when the wait begins and on
 * respawn, but not on the touch.
 */
#include "obj/interactive/frozen.hpp"

#include "core/level/level.hpp"

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"reset", false}, {"activetime", 9}};

Value respawnMethod(Base& self, std::span<const Value>) {
    static_cast<Frozen&>(self).respawn();
    return {};
}

const Method kMethods[] = {{"respawn", respawnMethod}};

} // namespace

const ClassInfo Frozen::info{"frozen", &Interactive::info, Call::update, kKeys, kMethods};

void Frozen::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Interactive::create(level, def, args);
    reset = isTrue(key("reset"));
    activetime = key("activetime").asNumber();
    state = "inactive";
    time = 0;
    if (!quiet()) {
        b2Body* b = body->raw();
        b->SetEnabled(false);
        spawnx = b->GetPosition().x;
        spawny = b->GetPosition().y;
        spawna = b->GetAngle();
    }
}

void Frozen::beginTouch(double, double) {
    if (state != "inactive" || quiet()) {
        return;
    }
    body->raw()->SetEnabled(true);
    state = "active";
}

void Frozen::respawn() {
    if (quiet()) {
        return;
    }
    if (const std::optional<b2d::Id> id = lvl->world->getBodyID(body)) {
        lvl->event("teleport", *id, spawnx, spawny, spawna);
    }
    // Handling the event may destroy this object or its body, so both are checked again before the
    // body is touched.
    if (!lvl || quiet()) {
        return;
    }
    body->raw()->SetEnabled(false);
    state = "inactive";
    time = 0;
}

int Frozen::inactiveBodies() const {
    int n = 0;
    for (const b2Body* b = lvl->world->raw().GetBodyList(); b; b = b->GetNext()) {
        // The kit's hidden bodies have no handle and are not bodies of the level.
        if (!b->IsEnabled() && b2d::World::handleOf(b)) {
            ++n;
        }
    }
    return n;
}

void Frozen::update(double dt) {
    if (quiet()) {
        return;
    }
    // With `reset` the wait starts at once. Otherwise a single body still disabled in the world
    // holds it back. The wait's first dt is counted in this same update.
    if (state == "active") {
        const int count = reset ? 0 : inactiveBodies();
        if (count == 0) {
            state = "waiting";
            time = 0;
        }
    }
    if (state == "waiting") {
        time += dt;
        if (time >= activetime) {
            respawn();
        }
    }
    if (state == "inactive" || state == "active") {
        time += dt;
    }
}

} // namespace marbellow::obj
