#include "obj/mechanics/trigger.hpp"

#include "core/level/checked_ids.hpp"
#include "core/level/level.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::obj {

namespace {

// A timer counts by adding the step length, so its count lands a rounding error away from a
// delay that is a whole number of steps; it counts as reached within this margin.
constexpr double kTimerSlack = 1e-9;

const DefKey kKeys[] = {
    {"func", {}}, {"tid", 55}, {"delay", 0}, {"params", {}}, {"continuous", false}};

Value isTouchingMethod(Base& self, std::span<const Value>) {
    return static_cast<Trigger&>(self).isTouching();
}

const Method kMethods[] = {{"isTouching", isTouchingMethod}};

} // namespace

const ClassInfo Trigger::info{"trigger", &Base::info, Call::update, kKeys, kMethods};

void Trigger::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    if (def->get("func").isNil()) {
        throw GameError("function is nil in trigger");
    }
    Base::create(level, def, args);
    const Value tid = key("tid");
    auto addTarget = [&](const Value& id) {
        b2d::BodyPtr target = id.isNumber() && level.world->isIndexed()
                                  ? level.world->getBody(id.asNumber())
                                  : nullptr;
        if (!target) {
            throw GameError("target is nil in trigger: " + checked::noBody(level, id));
        }
        targets.push_back(std::move(target));
    };
    if (const Table* list = tid.tableOrNull()) {
        for (const Value& id : list->items()) {
            addTarget(id);
        }
    } else {
        addTarget(tid);
    }
    delay = key("delay").asNumber();
    func = key("func").asString();
    const Value given = key("params");
    params = given.isTable() ? given.table() : Table::make();
    continuous = isTrue(key("continuous"));
    detected = false;
    reported = false;
    elapsed = 0;
}

void Trigger::destroy() {
    targets.clear();
    params.reset();
    func.clear();
    Base::destroy();
}

bool Trigger::isTouching() const {
    return body && !body->isDestroyed() && body->isTouchingAny(targets);
}

void Trigger::update(double dt) {
    if (!lvl) {
        return;
    }
    if (body) {
        // A body destroyed under the trigger leaves it quiet until it is collected.
        if (!body->isDestroyed()) {
            updateContact(dt);
        }
        return;
    }
    updateTimer(dt);
}

void Trigger::updateContact(double dt) {
    if (!detected || continuous) {
        detected = isTouching();
    }
    if (!detected) {
        reported = false;
        elapsed = 0;
        return;
    }
    if (reported) {
        detected = false;
        return;
    }
    elapsed += dt;
    if (elapsed > delay) {
        reported = true;
        detected = false;
        fire();
    }
}

void Trigger::updateTimer(double dt) {
    const double previous = elapsed;
    elapsed += dt;
    const double due = delay - kTimerSlack;
    if (elapsed >= due && (continuous || previous < due)) {
        fire();
    }
}

void Trigger::fire() {
    // The handler may end the level, destroying this trigger, or refill the params list: it gets
    // copies of both.
    Level& level = *lvl;
    const std::string name = func;
    const std::vector<Value> items = params->items();
    level.fire(name, items);
}

} // namespace marbellow::obj
