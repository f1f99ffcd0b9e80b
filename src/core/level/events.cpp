/*
 * Supplies the handlers a level starts with and turns physics contacts into sounds. The handlers
 * share no state but the level's data table: `spawn` stores the ball's position there and
 * `respawn` teleports the ball back to it, so the first must have run before the second.
 * `waypoint` keeps its counters in the same table, where the game reads them when it flushes the
 * level's results. Contacts take another path: the two bodies' materials pick a sound group, the
 * speed of impact sets its volume, and the contact point places it.
 */
#include "core/level/events.hpp"

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "platform/audio/source.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace marbellow {

namespace {

// A name's position here is its row and column in the sound table, so both must change together:
// "chain" (3) against "bumper" (4) reads row 3, column 4, a silent pair. "none" has to stay last,
// because an unknown name gets the last index.
constexpr std::array<std::string_view, 7> kMaterials = {"ball",   "glass", "metal", "chain",
                                                        "bumper", "bell",  "none"};

// Symmetric; null is silent.
constexpr const char* kContactSounds[7][7] = {
    {"ball", "glass", "metal", "chain", "bump", "ring", "ball"},
    {"glass", "glass", "glass", nullptr, "bump", "ring", "glass"},
    {"metal", "glass", "metal", nullptr, "bump", "ring", "metal"},
    {"chain", nullptr, nullptr, nullptr, nullptr, "ring", nullptr},
    {"bump", "bump", "bump", nullptr, nullptr, "ring", nullptr},
    {"ring", "ring", "ring", "ring", "ring", "ring", nullptr},
    {"ball", "glass", "metal", nullptr, nullptr, nullptr, nullptr},
};

std::size_t materialIndex(std::string_view name) {
    auto found = std::find(kMaterials.begin(), kMaterials.end(), name);
    return found == kMaterials.end() ? kMaterials.size() - 1
                                     : static_cast<std::size_t>(found - kMaterials.begin());
}

SourcePtr playSound(Level& lvl, std::string_view group, double factor = 1) {
    const auto& play = lvl.game().services.playSound;
    return play ? play(group, factor) : nullptr;
}

// A missing argument reads as nil; the static value keeps the returned reference valid after the
// call.
const Value& arg(std::span<const Value> args, std::size_t i) {
    static const Value kNil;
    return i < args.size() ? args[i] : kNil;
}

double numberOr(const Value& v, double fallback) {
    const double* n = v.number();
    return n ? *n : fallback;
}

// An id that is not a number skips the lookup, and the error then shows its type name instead.
b2d::BodyPtr bodyOf(Level& lvl, const Value& id, std::string_view what) {
    b2d::BodyPtr body = id.isNumber() ? lvl.world->getBody(id.asNumber()) : nullptr;
    if (!body) {
        throw GameError(
            std::string(what) + ": no body " +
            (id.isNumber() ? detail::formatNumber(id.asNumber()) : std::string(id.typeName())));
    }
    return body;
}

LevelEffect* effect(Level& lvl, std::string_view name) {
    auto found = lvl.fx.find(name);
    return found == lvl.fx.end() ? nullptr : found->second.get();
}

// Does nothing in a level whose data names no `ball`. Otherwise it also restarts the `distance`
// count at 0.
Value spawn(Level& lvl, std::span<const Value>) {
    Table& data = *lvl.data;
    if (data.get("ball").isNil()) {
        return {};
    }
    const b2Vec2 p = bodyOf(lvl, data.get("ball"), "spawn")->raw()->GetPosition();
    data.set("spawnx", p.x);
    data.set("spawny", p.y);
    data.set("distance", 0);
    return {};
}

Value respawn(Level& lvl, std::span<const Value>) {
    Table& data = *lvl.data;
    if (data.get("ball").isNil()) {
        throw GameError("respawn without a ball");
    }
    teleport(lvl, data.get("ball"), data.get("spawnx").asNumber(), data.get("spawny").asNumber(),
             0);
    return {};
}

Value teleportEvent(Level& lvl, std::span<const Value> args) {
    teleport(lvl, arg(args, 0), arg(args, 1).asNumber(), arg(args, 2).asNumber(),
             arg(args, 3).asNumber());
    return {};
}

Value bonus(Level& lvl, std::span<const Value> args) {
    lvl.data->set("bonus", arg(args, 0));
    return {};
}

// Works once per level: the `noreturn` flag makes later firings return before the sound.
Value noreturn(Level& lvl, std::span<const Value>) {
    Table& data = *lvl.data;
    if (truthy(data.get("noreturn"))) {
        return {};
    }
    data.set("noreturn", true);
    if (truthy(data.get("bonus"))) {
        playSound(lvl, "bonus");
    }
    return {};
}

// The first waypoint is only stored. Firing 1, then 2 with true, then 1 gives `nwin` 1, then
// `nloss` 1 with the "mistake" sound; later losses are counted silently. A level flushed with
// `nloss` still 0 counts as optimal.
Value waypoint(Level& lvl, std::span<const Value> args) {
    Table& data = *lvl.data;
    const double n = arg(args, 0).asNumber();
    const Value& last = data.get("waypoint");
    if (!last.isNil()) {
        const double previous = last.asNumber();
        if (previous > n) {
            const double nloss = numberOr(data.get("nloss"), 0);
            if (nloss == 0) {
                playSound(lvl, "mistake");
            }
            data.set("nloss", nloss + 1);
        } else if (previous < n && isTrue(arg(args, 1))) {
            data.set("nwin", numberOr(data.get("nwin"), 0) + 1);
        }
    }
    data.set("waypoint", n);
    return {};
}

Value callobj(Level& lvl, std::span<const Value> args) {
    obj::Base* target = lvl.object(arg(args, 0));
    if (!target) {
        const Value& name = arg(args, 0);
        throw GameError("callobj: no object " + (name.isString() ? name.asString()
                                                 : name.isNumber()
                                                     ? detail::formatNumber(name.asNumber())
                                                     : std::string(name.typeName())));
    }
    // Whatever follows the object and method names is passed on; `subspan(2)` needs at least two
    // arguments, so a shorter list gets an empty span.
    return target->callMethod(arg(args, 1).asString(),
                              args.size() > 2 ? args.subspan(2) : args.subspan(0, 0));
}

Value skyflash(Level& lvl, std::span<const Value>) {
    if (LevelEffect* flash = effect(lvl, "skyflash")) {
        flash->insert(0, 0, 0, 0);
    }
    return {};
}

Value sound(Level&, std::span<const Value> args) {
    placeSound(arg(args, 0), numberOr(arg(args, 1), 0), numberOr(arg(args, 2), 0),
               numberOr(arg(args, 3), 0));
    return {};
}

} // namespace

EventTable defaultEvents() {
    return {{"spawn", spawn},     {"respawn", respawn},   {"teleport", teleportEvent},
            {"bonus", bonus},     {"noreturn", noreturn}, {"waypoint", waypoint},
            {"callobj", callobj}, {"skyflash", skyflash}, {"sound", sound}};
}

std::optional<std::string_view> contactSound(std::string_view a, std::string_view b) {
    const char* group = kContactSounds[materialIndex(a)][materialIndex(b)];
    return group ? std::optional<std::string_view>(group) : std::nullopt;
}

// For example (3, -6, 0) becomes the position (0.5, 0, -1): y / 3 gives -2, which is clamped, and
// goes last.
void placeSource(platform::Source& source, double x, double y, double z) {
    auto clamp = [](double v) { return static_cast<float>(std::clamp(v, -1.0, 1.0)); };
    source.setPosition(clamp(x / 6), clamp(z), clamp(y / 3));
}

void placeSound(const Value& source, double x, double y, double z) {
    auto* ref = source.isRef() ? dynamic_cast<SoundRef*>(source.ref().get()) : nullptr;
    if (ref && ref->source) {
        placeSource(*ref->source, x, y, z);
    }
}

void beginContact(Level& lvl, b2Fixture* a, b2Fixture* b, b2Contact* contact) {
    b2Body* bodyA = a->GetBody();
    b2Body* bodyB = b->GetBody();
    const auto group = contactSound(lvl.materialOf(b2d::World::handleOf(bodyA)),
                                    lvl.materialOf(b2d::World::handleOf(bodyB)));
    // Without a manifold point, as for sensor contacts, `points[0]` below would hold no contact
    // position.
    if (!group || contact->GetManifold()->pointCount < 1) {
        return;
    }
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 p = manifold.points[0];
    // Velocities are taken at the contact point, so a body's spin counts as well as its travel.
    const b2Vec2 relative =
        bodyA->GetLinearVelocityFromWorldPoint(p) - bodyB->GetLinearVelocityFromWorldPoint(p);
    const double v = relative.Length();
    // A speed of 2 plays at volume 0.25; from 8 upwards the volume stays at 1.
    if (v > 1.0 / 8) {
        SourcePtr source = playSound(lvl, *group, std::min(v / 8, 1.0));
        if (source) {
            placeSource(*source, p.x, p.y, 0);
        }
    }
}

void teleport(Level& lvl, const Value& id, double x, double y, double a) {
    b2d::BodyPtr body = bodyOf(lvl, id, "teleport");
    b2Body* raw = body->raw();
    const b2Vec2 p = raw->GetPosition();
    if (p.x > -3 && p.x < 3 && p.y > -1.5 && p.y < 1.5) {
        // Effect and sound mark the place being left, so they come before the move. The amount
        // grows with the bounding box: 0.5 by 0.5 gives ceil(12.5) = 13.
        if (auto box = body->getBoundingBox()) {
            const double area = (box->right - box->left) * (box->bottom - box->top);
            if (LevelEffect* shine = effect(lvl, "shine")) {
                shine->emitBody(static_cast<int>(std::ceil(area * 50)), *body, 0, 0);
            }
        }
        if (SourcePtr source = playSound(lvl, "disappear")) {
            placeSource(*source, p.x, p.y, 0);
        }
    }
    const b2BodyType type = raw->GetType();
    // Changing the type makes Box2D drop the body's contacts and accumulated forces, so nothing
    // from the old place acts on it at the new one. Box2D forbids this while the world is
    // stepping, so a contact callback must not teleport.
    raw->SetType(b2_staticBody);
    raw->SetTransform(b2Vec2(static_cast<float>(x), static_cast<float>(y)), static_cast<float>(a));
    raw->SetLinearVelocity(b2Vec2(0, 0));
    raw->SetAngularVelocity(0);
    raw->SetType(type);
}

} // namespace marbellow
