/*
 * Turns an object definition into calls on the level's light source. Creation reads the fields and
 * ends in `enable`, which hands over image, colour, alpha and radius only on a change of state.
 * `sync` then sends nothing but a position, so a field changed while the light is on has no effect
 * until it is switched off and on again.
 */
#include "obj/mechanics/light.hpp"

#include "core/level/level.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"light", {}},   {"radius", 1}, {"color", {}}, {"alpha", 1},
                        {"enabled", {}}, {"x", {}},     {"y", {}},     {"id", {}}};

Value enableMethod(Base& self, std::span<const Value> args) {
    static_cast<Light&>(self).enable(!args.empty() && isTrue(args[0]));
    return {};
}

const Method kMethods[] = {{"enable", enableMethod}};

// Keeps nil apart from 0, which is a valid coordinate.
std::optional<double> optionalNumber(const Value& v) {
    return v.isNil() ? std::nullopt : std::optional<double>(v.asNumber());
}

} // namespace

const ClassInfo Light::info{"light", &Base::info, Call::sync, kKeys, kMethods};

void Light::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Base::create(level, def, args);
    const Value image = key("light");
    light = image.isNil() ? std::nullopt : std::optional<std::string>(image.asString());
    radius = key("radius").asNumber();
    if (const Table* rgb = key("color").tableOrNull()) {
        for (std::size_t i = 0; i < color.size(); ++i) {
            color[i] = rgb->at(i + 1).asNumber();
        }
    }
    alpha = key("alpha").asNumber();
    x = optionalNumber(key("x"));
    y = optionalNumber(key("y"));
    id = key("id");
    // The call below compares against this flag, so it must be false first; a light defined as off
    // then returns early and needs no light source in the level.
    enabled = false;
    enable(isTrue(key("enabled")));
}

void Light::destroy() {
    light.reset();
    id = Value();
    Base::destroy();
}

void Light::enable(bool on) {
    if (on == enabled) {
        return;
    }
    if (!lvl->lights) {
        throw GameError("light without a light source in the level");
    }
    if (on && light) {
        lvl->lights->setSource(*light, color, alpha, radius);
    } else {
        lvl->lights->setSource();
    }
    enabled = on;
}

void Light::sync(double) {
    if (!enabled || !light || !lvl->lights) {
        return;
    }
    // With a body, `x` and `y` are ignored. Once that body is destroyed, the source stays at its
    // last position.
    if (body) {
        if (body->isDestroyed()) {
            return;
        }
        const b2Vec2 p = body->raw()->GetPosition();
        lvl->lights->setPosition(p.x, p.y);
    } else if (x && y) {
        lvl->lights->setPosition(*x, *y);
    }
}

} // namespace marbellow::obj
