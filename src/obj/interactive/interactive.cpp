/*
 * Ties one pointer at a time to an object. press() tests the point, stores the pointer in `touch`,
 * runs the beginTouch() hook and then sends the event; release() sends its event first and runs
 * the endTouch() hook after it. `touch` stays set through both hooks, so getTouch() works inside
 * them. pause() ends a hold through the same release() path.
 */
#include "obj/interactive/interactive.hpp"

#include "core/level/game.hpp"
#include "core/level/level.hpp"

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"input", true}, {"hitmask", {}}};

Value testMethod(Base& self, std::span<const Value> args) {
    auto& object = static_cast<Interactive&>(self);
    return object.test(args.size() > 0 ? args[0].asNumber() : 0,
                       args.size() > 1 ? args[1].asNumber() : 0);
}

// Runs the hook alone: `touch` is not set and no event is sent. Missing coordinates count as 0.
Value beginTouchMethod(Base& self, std::span<const Value> args) {
    static_cast<Interactive&>(self).beginTouch(args.size() > 0 ? args[0].asNumber() : 0,
                                               args.size() > 1 ? args[1].asNumber() : 0);
    return {};
}

Value endTouchMethod(Base& self, std::span<const Value> args) {
    static_cast<Interactive&>(self).endTouch(args.size() > 0 ? args[0].asNumber() : 0,
                                             args.size() > 1 ? args[1].asNumber() : 0);
    return {};
}

const Method kMethods[] = {
    {"test", testMethod}, {"beginTouch", beginTouchMethod}, {"endTouch", endTouchMethod}};

bool hits(const b2d::BodyPtr& body, double x, double y) {
    return body && !body->isDestroyed() && body->testPoint(x, y);
}

} // namespace

const ClassInfo Interactive::info{"interactive", &Base::info,
                                  Call::press | Call::release | Call::pause, kKeys, kMethods};

void Interactive::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Base::create(level, def, args);
    // Only an explicit boolean false turns input off; a missing key or a number leaves it on.
    input = !(key("input").isBool() && !key("input").asBool());
    const Value mask = key("hitmask");
    if (mask.isNumber() && level.world && level.world->isIndexed()) {
        hitmask = level.world->getBody(mask.asNumber());
    }
}

void Interactive::destroy() {
    input = false;
    hitmask.reset();
    touch = Value();
    Base::destroy();
}

bool Interactive::test(double x, double y) const {
    return hits(hitmask, x, y) || hits(body, x, y);
}

bool Interactive::press(const Value& id, double x, double y) {
    if (!input || !touch.isNil() || !test(x, y)) {
        return false;
    }
    touch = id;
    m_last = {x, y};
    // Taken before the hook runs, so the event below does not depend on `lvl` still being set
    // afterwards.
    Level& level = *lvl;
    beginTouch(x, y);
    level.event("beginTouch", RefPtr(shared_from_this()), id);
    return true;
}

bool Interactive::release(const Value& id, double x, double y) {
    if (touch.isNil() || !(touch == id)) {
        return false;
    }
    Level& level = *lvl;
    level.event("endTouch", RefPtr(shared_from_this()), id);
    // A handler of the event may have destroyed the level or this object; then there is no hook
    // left to run.
    if (level.destroyed() || !lvl) {
        return true;
    }
    endTouch(x, y);
    touch = Value();
    return true;
}

void Interactive::pause() {
    if (touch.isNil()) {
        return;
    }
    const std::optional<Point> at = getTouch();
    const Point p = at ? *at : m_last;
    // A copy, because release() takes the id by reference and clears `touch`.
    const Value id = touch;
    release(id, p.x, p.y);
}

// Also refreshes `m_last`, which pause() falls back on when the pointer's position can't be read.
std::optional<Interactive::Point> Interactive::getTouch() {
    if (touch.isNil() || !lvl) {
        return std::nullopt;
    }
    const auto& pointer = lvl->game().services.pointer;
    if (!pointer || !lvl->view) {
        return std::nullopt;
    }
    const auto window = pointer(touch);
    if (!window) {
        return std::nullopt;
    }
    const auto scene = lvl->view->screenToScene(window->first, window->second);
    m_last = {scene.x, scene.y};
    return m_last;
}

} // namespace marbellow::obj
