/*
 * Moves ants as physics bodies and draws each with two sprites, one for the ant and one for its
 * shadow. update() steers the bodies, wraps them around the scene and sets the loop's volume from
 * the ants in view; sync() then copies the body poses to the sprites. A shared record ties a body
 * to its sprites. A body can be destroyed while its record stays in the list, so the code checks
 * alive() before it touches one. World y points up and sprite y down, hence the negated y and
 * angle wherever a pose crosses over.
 */
#include "obj/swarm/ants.hpp"

#include "core/level/level.hpp"
#include "obj/swarm/swarm_query.hpp"
#include "platform/audio/source.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marbellow::obj {

namespace {

constexpr const char* kFrames = "/anim/ant%d.ser";
constexpr int kFrameCount = 11;
constexpr double kFrameTime = 2.0 / 60;
constexpr const char* kShadow = "/alpha/ant-shadow.png";
constexpr double kShadowSize = 0.128;
constexpr double kShadowOffset = 0.012;
constexpr double kVisibleX = 3, kVisibleY = 2;
// The wrap area reaches 3.25 by 2.25 from the centre, beyond the visible 3 by 2, so an ant jumps
// to the other side while out of view.
constexpr double kWrapW = 6.5, kWrapH = 4.5;
constexpr double kTau = 2 * std::numbers::pi;
// The frame meshes are drawn turned.
constexpr double kTurn = 3 * std::numbers::pi / 4 + 0.175;

const DefKey kAntsKeys[] = {{"count", 25.0}};

// For a positive b the result is never negative, unlike std::fmod: flooredMod(-1, 6.5) is 5.5,
// where fmod gives -1. The wrapping of positions left of or below the centre relies on this.
double flooredMod(double a, double b) {
    return a - b * std::floor(a / b);
}

bool alive(const Ants::Ant& ant) {
    return ant.body && !ant.body->isDestroyed();
}

} // namespace

const ClassInfo Ants::info{"ants", &Group::info, Call::update | Call::sync, kAntsKeys, {}};

void Ants::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Group::create(level, def, args);
    m_frames = loadAnimation(kFrames, kFrameCount);
    m_shadow = bindImage(kShadow);
    // bindImage() puts the origin at half the picture's size, so 2 * ox is its full width.
    // Overwriting the scale makes the shadow 0.128 wide and high whatever the picture's
    // resolution.
    m_shadow.placement.sx = kShadowSize / (2 * m_shadow.placement.ox);
    m_shadow.placement.sy = kShadowSize / (2 * m_shadow.placement.oy);
    m_loop = startLoop("ants");
    addAnts(static_cast<int>(key("count").asNumber()));
}

void Ants::destroy() {
    // The ants go first, while the level's world and the group's sprites are still there to be
    // used.
    removeAnts();
    if (m_loop) {
        m_loop->stop();
        m_loop.reset();
    }
    m_frames.clear();
    m_shadow = {};
    unloadAnimation(kFrames, kFrameCount);
    unbindImage(kShadow);
    Group::destroy();
}

// Scatters the ants within 0.3 of the world's origin. The distance itself is uniform, not the
// area, so they lie denser towards the middle. Each ant starts with state none and time 0, so its
// first update() sends it walking.
void Ants::addAnts(int n) {
    for (int i = 0; i < n; ++i) {
        const double angle = kTau * u();
        const double distance = 0.3 * u();
        const double heading = kTau * u();
        const double x = distance * std::cos(angle), y = distance * std::sin(angle);
        scene::Sprite& ant = addSprite(x, -y);
        ant.setColor(0, 0, 0);
        const double s = u() + 1;
        ant.setScale(s, s);
        scene::Sprite& shadow = addSprite(x, -y);
        shadow.setScale(s, s);
        m_shadow.showOn(shadow);

        b2d::BodyPtr body = lvl->world->newBody("dynamic", x, y);
        b2Body* raw = body->raw();
        raw->SetTransform({static_cast<float>(x), static_cast<float>(y)},
                          static_cast<float>(heading));
        // World gravity must not pull the ants down, and the damping wears off any speed a push
        // leaves in a waiting ant.
        raw->SetGravityScale(0);
        raw->SetLinearDamping(5);
        raw->SetAngularDamping(5);
        body->newCircle(0.02)->setFilter(0x0008, 0x0016, 0);
        auto record = std::make_shared<Ant>();
        record->ant = &ant;
        record->shadow = &shadow;
        record->body = std::move(body);
        ants.push_back(std::move(record));
    }
}

void Ants::update(double dt) {
    // Both grow with the step: at dt = 1/60 the forward speed is 1 and the sideways jitter at most
    // 1/3, a turn of about 18 degrees per update.
    const double jitter = 20 * dt, speed = 60 * dt;
    for (std::size_t i = ants.size(); i-- > 0;) {
        Ant& ant = *ants[i];
        if (!alive(ant)) {
            continue;
        }
        b2Body* raw = ant.body->raw();
        ant.time -= dt;
        if (ant.time <= 0) {
            // Walks and pauses alike last 0.5 to 3.5 seconds.
            ant.time = 0.5 + 3 * u();
            if (ant.state == State::walk) {
                ant.state = State::wait;
                raw->SetLinearVelocity({0, 0});
                raw->SetAngularVelocity(0);
            } else {
                ant.state = State::walk;
            }
        }
        if (ant.state == State::walk) {
            const double j = jitter * (2 * u() - 1);
            // The vector is forward in the ant's own frame with a little sideways drift, turned
            // into world space by the body's present angle.
            const b2Vec2 d = raw->GetWorldVector({1, static_cast<float>(j)});
            raw->SetLinearVelocity(
                {static_cast<float>(speed) * d.x, static_cast<float>(speed) * d.y});
            // Turning the body to face its motion makes the next jitter start from the new
            // heading, so the small turns add up to a wandering path.
            raw->SetTransform(raw->GetPosition(), std::atan2(d.y, d.x));
        }
    }
    // A second pass wraps the walking ants and counts those in view. Waiting ants are neither
    // moved nor heard.
    int visible = 0;
    for (std::size_t i = ants.size(); i-- > 0;) {
        Ant& ant = *ants[i];
        if (ant.state != State::walk || !alive(ant)) {
            continue;
        }
        b2Body* raw = ant.body->raw();
        const b2Vec2 p = raw->GetPosition();
        // Shifts to 0..6.5, wraps and shifts back: x = 3.3 becomes 6.55, then 0.05, then -3.2.
        const double x = flooredMod(p.x + kWrapW / 2, kWrapW) - kWrapW / 2;
        const double y = flooredMod(p.y + kWrapH / 2, kWrapH) - kWrapH / 2;
        raw->SetTransform({static_cast<float>(x), static_cast<float>(y)}, raw->GetAngle());
        if (std::abs(x) < kVisibleX && std::abs(y) < kVisibleY) {
            ++visible;
        }
    }
    // Ten walking ants in view give half the volume, and twenty or more give all of it.
    m_loop->setVolume(static_cast<float>(std::min(visible / 20.0, 1.0) * svolume()));
}

void Ants::sync(double) {
    for (const Member& member : ants) {
        Ant& ant = *member;
        if (!alive(ant)) {
            continue;
        }
        const b2Body* raw = ant.body->raw();
        const b2Vec2 p = raw->GetPosition();
        const double r = -raw->GetAngle() + kTurn;
        ant.ant->setTransform(p.x, -p.y, r);
        // The offset is taken in world axes, so the shadow falls to the lower left whichever way
        // the ant faces.
        ant.shadow->setTransform(p.x - kShadowOffset, -(p.y - kShadowOffset), r);
        if (ant.state == State::walk) {
            // The frame comes from the time left in the walk, which runs down, so the frames play
            // from high to low. With 0.05 s left, 0.05 / (2/60) is 1.5 and frame 1 shows. The
            // min() guards against rounding up to index 11. A waiting ant keeps its last frame.
            const double cycle = flooredMod(ant.time, kFrameCount * kFrameTime);
            const auto frame = std::min(static_cast<std::size_t>(cycle / kFrameTime),
                                        static_cast<std::size_t>(kFrameCount - 1));
            m_frames[frame].showOn(*ant.ant);
        }
    }
}

// The results share their records with `ants`, so a caller can hold one after the ant has been
// removed. Its sprite pointers are raw and do not keep the sprites alive.
std::vector<Ants::Member>& Ants::query(double x, double y, double r,
                                       std::vector<Member>& out) const {
    for (const Member& ant : ants) {
        if (alive(*ant)) {
            const b2Vec2 p = ant->body->raw()->GetPosition();
            if (withinRadius(p.x, p.y, x, y, r)) {
                out.push_back(ant);
            }
        }
    }
    return out;
}

std::vector<Ants::Member>& Ants::queryPolygon(std::span<const double> points,
                                              std::vector<Member>& out) const {
    for (const Member& ant : ants) {
        if (alive(*ant)) {
            const b2Vec2 p = ant->body->raw()->GetPosition();
            if (insidePolygon(points, p.x, p.y)) {
                out.push_back(ant);
            }
        }
    }
    return out;
}

// Throws when the level has no "shine" effect, so disappear() needs one for a living ant.
// removeAnts() looks for it first and otherwise removes without a shine.
void Ants::shine(double x, double y) const {
    const auto effect = lvl->fx.find("shine");
    if (effect == lvl->fx.end()) {
        throw GameError("no shine effect");
    }
    effect->second->insert(x, y, 0, 0);
}

void Ants::disappear(const Ant& member) {
    if (!alive(member)) {
        return;
    }
    b2Body* raw = member.body->raw();
    const b2Vec2 p = raw->GetPosition();
    shine(p.x, p.y);
    // x = 3.25 lies outside the visible 3, so the ant drops out of view at once; its height and
    // heading stay.
    raw->SetTransform({kWrapW / 2, p.y}, raw->GetAngle());
}

bool Ants::removeAnts(std::optional<int> n) {
    if (ants.empty()) {
        return false;
    }
    // A negative n counts as 0 and removes nothing, though the result is still true; an n above
    // the number left takes them all, as does no n.
    const std::size_t count =
        n ? std::min(static_cast<std::size_t>(std::max(*n, 0)), ants.size()) : ants.size();
    const bool shines = lvl && lvl->fx.find("shine") != lvl->fx.end();
    for (std::size_t k = 0; k < count; ++k) {
        // Held here past the pop, so the record outlives its place in the list until body and
        // sprites are gone.
        const Member ant = std::move(ants.back());
        ants.pop_back();
        if (alive(*ant)) {
            const b2Vec2 p = ant->body->raw()->GetPosition();
            if (shines) {
                shine(p.x, p.y);
            }
            lvl->world->destroyBody(ant->body);
        }
        // The sprites go even when the body was already destroyed elsewhere.
        removeSprite(*ant->shadow);
        removeSprite(*ant->ant);
    }
    return true;
}

} // namespace marbellow::obj
