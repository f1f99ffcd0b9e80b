/*
 * Watches for contact between its own body and a target body, and breaks the part off once. The
 * state goes from "idle" to "destroyed" and never back, which makes both update and explode do
 * nothing afterwards. Data can also call explode directly, without any contact.
 */
#include "obj/interactive/breakable.hpp"

#include "core/level/level.hpp"
#include "obj/sounds.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"tid", 55}, {"w", 0.2}, {"h", 0.1}};

Value explodeMethod(Base& self, std::span<const Value>) {
    static_cast<Breakable&>(self).explode();
    return {};
}

const Method kMethods[] = {{"explode", explodeMethod}};

} // namespace

const ClassInfo Breakable::info{"breakable", &Base::info, Call::update, kKeys, kMethods};

void Breakable::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Base::create(level, def, args);
    m_tid = key("tid");
    w = key("w").asNumber();
    h = key("h").asNumber();
    // A tid that is not a number or finds no body leaves target null; create accepts that, and the
    // first update that gets past its guard raises the error.
    if (m_tid.isNumber() && level.world && level.world->isIndexed()) {
        target = level.world->getBody(m_tid.asNumber());
    }
    state = "idle";
}

void Breakable::destroy() {
    target.reset();
    Base::destroy();
}

void Breakable::explode() {
    if (state != "idle" || !body || body->isDestroyed()) {
        return;
    }
    body->raw()->SetType(b2_dynamicBody);
    // With group 0 the mask bits decide, and an empty mask matches no category.
    body->setFilter(0, 0, 0);
    for (const b2d::JointPtr& j : body->joints()) {
        lvl->world->destroyJoint(j);
    }
    playSound(*lvl, "smash");
    state = "destroyed";
}

void Breakable::update(double) {
    if (state != "idle" || !body || body->isDestroyed()) {
        return;
    }
    if (!target) {
        // The level data is wrong: the target names no body.
        throw GameError("breakable without target: " +
                        (m_tid.isNumber() ? literal::formatNumber(m_tid.asNumber())
                                          : std::string(m_tid.typeName())));
    }
    // A target that existed but was destroyed is no error: the part stays idle and can still be
    // broken through explode.
    if (target->isDestroyed()) {
        return;
    }
    if (body->isTouching(*target)) {
        explode();
    }
}

} // namespace marbellow::obj
