/*
 * Finds what a level object can do by walking ClassInfo records from the object's own class up
 * through its parents, and runs by-name calls on that basis. Lookups stop at the first match, so a
 * class's own method or key hides a parent's of the same name. An object is usable between create,
 * which fills in the level, definition and handles, and destroy, which clears the level and
 * handles again. The runtime enters through invoke, which checks the class mask first, while data
 * enters through callMethod.
 */
#include "obj/base.hpp"

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "utils/pure/error.hpp"

#include <string>

namespace marbellow::obj {

namespace {

const DefKey kBaseKeys[] = {{"bid", {}}, {"jid", {}}, {"name", {}}, {"type", {}}};

Value collectMethod(Base& self, std::span<const Value>) {
    self.collect();
    return {};
}

const Method kBaseMethods[] = {{"collect", collectMethod}};

} // namespace

// Masks add up along the chain, so naming collect here puts objects of derived classes into the
// collect walk as well.
const ClassInfo Base::info{"base", nullptr, Call::collect, kBaseKeys, kBaseMethods};

// Breakable, for example, adds update to base's collect: 1 | 64 = 65. Press is 4, and 65 & 4 is 0,
// so invoke skips a press on it.
Call ClassInfo::allCalls() const {
    return parent ? (calls | parent->allCalls()) : calls;
}

const Method* ClassInfo::method(std::string_view wanted) const {
    for (const ClassInfo* c = this; c; c = c->parent) {
        for (const Method& m : c->methods) {
            if (m.name == wanted) {
                return &m;
            }
        }
    }
    return nullptr;
}

const DefKey* ClassInfo::key(std::string_view wanted) const {
    for (const ClassInfo* c = this; c; c = c->parent) {
        for (const DefKey& k : c->keys) {
            if (k.name == wanted) {
                return &k;
            }
        }
    }
    return nullptr;
}

bool ClassInfo::derives(std::string_view ancestor) const {
    for (const ClassInfo* c = this; c; c = c->parent) {
        if (c->name == ancestor) {
            return true;
        }
    }
    return false;
}

void Base::create(Level& level, const TablePtr& def, std::span<const Value>) {
    lvl = &level;
    m_def = def;
    m_media = &level.game().services.media;
    const Value& bid = def->get("bid");
    // Without an indexed world the id is ignored and the handle stays null, so code that uses body
    // or joint must allow for null.
    if (!bid.isNil() && level.world && level.world->isIndexed()) {
        body = level.world->getBody(bid.asNumber());
    }
    const Value& jid = def->get("jid");
    if (!jid.isNil() && level.world && level.world->isIndexed()) {
        joint = level.world->getJoint(jid.asNumber());
    }
    const Value& given = def->get("name");
    if (!given.isNil()) {
        name = given;
        if (level.obj) {
            // shared_from_this needs the object to be held by a shared_ptr already, so create
            // cannot run from a constructor or on a stack object.
            level.obj->setKey(given.isNumber() ? Key(given.asNumber()) : Key(given.asString()),
                              Value(RefPtr(shared_from_this())));
        }
    }
}

void Base::destroy() {
    if (!name.isNil() && lvl && lvl->obj) {
        Key key = name.isNumber() ? Key(name.asNumber()) : Key(name.asString());
        // A later object of the same name replaced this one's entry; only the listed one
        // unlists the name.
        const Value& listed = lvl->obj->getKey(key);
        if (listed.isRef() && listed.ref().get() == this) {
            lvl->obj->setKey(key, Value());
        }
    }
    // Once the name, level and handles are cleared, a repeated destroy or a late collect has
    // nothing left to act on.
    name = Value();
    lvl = nullptr;
    body.reset();
    joint.reset();
}

void Base::collect() {
    if (body && body->isDestroyed() && lvl) {
        lvl->destroyObject(*this);
    }
}

bool Base::invoke(Call call, const CallArgs& args) {
    // Call::none has no bits set, so it is turned away here too.
    if (!has(classInfo().allCalls(), call)) {
        return false;
    }
    // Gives press and release a nil id to refer to when the caller passes none.
    static const Value kNoId;
    const Value& id = args.id ? *args.id : kNoId;
    switch (call) {
    case Call::update:
        update(args.dt);
        return false;
    case Call::sync:
        sync(args.dt);
        return false;
    case Call::press:
        return press(id, args.x, args.y);
    case Call::release:
        return release(id, args.x, args.y);
    case Call::pause:
        pause();
        return false;
    case Call::unpause:
        unpause();
        return false;
    case Call::collect:
        collect();
        return false;
    case Call::none:
        break;
    }
    return false;
}

Value Base::callMethod(std::string_view method, std::span<const Value> args) {
    const Method* found = classInfo().method(method);
    if (!found) {
        throw GameError("no operation " + std::string(method) + " in " +
                        std::string(classInfo().name));
    }
    return found->call(*this, args);
}

void Base::moveSound(const Value& source) {
    if (!body) {
        throw GameError("moveSound without a body");
    }
    const b2Vec2 p = body->raw()->GetPosition();
    lvl->event("sound", source, p.x, p.y, 0.0);
}

Value Base::key(std::string_view wanted) const {
    const DefKey* declared = classInfo().key(wanted);
    if (!declared) {
        throw GameError("undeclared key " + std::string(wanted) + " in " +
                        std::string(classInfo().name));
    }
    // Only nil falls back to the default; a 0 or false in the definition is kept. Before create
    // there is no definition, so the default is returned.
    const Value& own = m_def ? m_def->get(wanted) : declared->fallback;
    return own.isNil() ? declared->fallback : own;
}

} // namespace marbellow::obj
