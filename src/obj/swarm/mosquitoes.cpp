/*
 * Moves a swarm of flies, each a fly sprite with a shadow sprite, and sets one shared buzzing loop
 * by the nearest of them. Creation has to load the frames, shadow and loop before a member is
 * added or a step is run. Member records hold plain pointers to sprites owned by the base, so a
 * record and its two sprites go together. Sprites keep y with the opposite sign to the coordinates
 * used by queries, events and effects.
 */
#include "obj/swarm/mosquitoes.hpp"

#include "core/level/level.hpp"
#include "core/visuals/assets.hpp"
#include "defs/options.hpp"
#include "obj/media.hpp"
#include "obj/swarm/swarm_query.hpp"
#include "platform/audio/source.hpp"
#include "platform/graphics/image.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace marbellow::obj {

namespace {

constexpr const char* kFrames = "/anim/mosquito%d.ser";
constexpr int kFrameCount = 11;
constexpr double kFrameTime = 1.0 / 60;
constexpr const char* kShadow = "/alpha/fly-shadow.png";
constexpr double kWrapW = 7, kWrapH = 5;
constexpr double kBuzzRange = 2;

// The result takes the sign of b, so negative positions wrap too: -0.5 by 7 gives 6.5, where
// std::fmod would give -0.5.
double flooredMod(double a, double b) {
    return a - b * std::floor(a / b);
}

} // namespace

const ClassInfo Mosquitoes::info{"mosquitoes", &Group::info, Call::sync, {}, {}};

void Mosquitoes::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Group::create(level, def, args);
    // The level holds the shadow picture bound; the swarm only borrows it.
    const Asset* shadow = media().assets->get(kShadow);
    if (!shadow || !shadow->image) {
        throw GameError("image not bound: " + std::string(kShadow));
    }
    platform::Placement at;
    at.sx = at.sy = 1 / media().ppm;
    at.ox = shadow->image->width() / 2.0;
    at.oy = shadow->image->height() / 2.0;
    m_shadow = {shadow->image, at};
    m_frames = loadAnimation(kFrames, kFrameCount);
    m_loop = startLoop("mosquito");
    m_loopValue = soundValue(m_loop);
}

void Mosquitoes::destroy() {
    // Members go first, while the level and the base's sprites are still there; graphics are
    // dropped before their meshes are unbound, and the base goes last.
    removeMosquitoes();
    if (m_loop) {
        m_loop->stop();
        m_loop.reset();
        m_loopValue = Value();
    }
    m_frames.clear();
    m_shadow = {};
    unloadAnimation(kFrames, kFrameCount);
    Group::destroy();
}

void Mosquitoes::addMosquito() {
    // Starts on the right edge at a height from -2 up to 2. The first sync turns x = 3.5 into
    // -3.5, since the wrap range leaves out its upper end.
    scene::Sprite& fly = addSprite(3.5, 4 * u() - 2);
    const int frame = static_cast<int>(whole(0, kFrameCount - 1));
    fly.setColor(0, 0, 0);
    fly.setRotation(2 * std::numbers::pi * u());
    m_frames[static_cast<std::size_t>(frame)].showOn(fly);
    fly.setScale(2, 2);
    const platform::Vec2 p = fly.getPosition();
    scene::Sprite& shadow = addSprite(p.x, p.y);
    shadow.setScale(2, 2);
    m_shadow.showOn(shadow);
    auto record = std::make_shared<Mosquito>();
    record->fly = &fly;
    record->shadow = &shadow;
    record->frame = frame;
    mosquitoes.push_back(std::move(record));
}

void Mosquitoes::sync(double dt) {
    double nearest = std::numeric_limits<double>::infinity();
    double nx = 0, ny = 0;
    for (const Member& member : mosquitoes) {
        Mosquito& m = *member;
        const double t = m.time + dt;
        m.time = t;
        const double r = std::sin(t);
        const platform::Vec2 p = m.fly->getPosition();
        const double d = std::hypot(p.x, p.y);
        if (d < nearest) {
            nearest = d;
            nx = p.x;
            ny = p.y;
        }
        // The wrap comes before the move: x = 3.6 becomes flooredMod(7.1, 7) - 3.5 = -3.4. The
        // step is added afterwards, so a fly may stand slightly past an edge until the next sync.
        double x = flooredMod(p.x + kWrapW / 2, kWrapW) - kWrapW / 2;
        double y = flooredMod(p.y + kWrapH / 2, kWrapH) - kWrapH / 2;
        m.heading += 25 * r * dt;
        const double speed = (1 - r) * 1.5;
        const double direction = -m.heading + 3 * std::numbers::pi / 2;
        x += speed * dt * std::cos(direction);
        y += speed * dt * std::sin(direction);
        m.fly->setTransform(x, y, -m.heading);
        if (t >= kFrameTime) {
            // A long step skips frames: t = 0.04 gives k = 2, so frame 10 becomes 12 % 11 = 1, and
            // the remainder of about 0.007 s is carried over.
            const int k = static_cast<int>(std::floor(t / kFrameTime));
            m.frame = (m.frame + k) % kFrameCount;
            m.time = std::fmod(t, kFrameTime);
        }
        m_frames[static_cast<std::size_t>(m.frame)].showOn(*m.fly);
        m.shadow->setTransform(x - 0.05, y - 0.1, m.heading);
    }
    if (nearest <= kBuzzRange) {
        // Volume follows the square of closeness: at distance 1, near is 0.5 and the volume a
        // quarter of svolume(); at distance 2 it reaches zero.
        const double near = (kBuzzRange - nearest) / kBuzzRange;
        m_loop->setVolume(static_cast<float>(near * near * svolume()));
        lvl->event("sound", m_loopValue, nx, -ny, 1.0);
    } else {
        m_loop->setVolume(0);
    }
}

std::vector<Mosquitoes::Member>& Mosquitoes::query(double x, double y, double r,
                                                   std::vector<Member>& out) const {
    for (const Member& m : mosquitoes) {
        const platform::Vec2 p = m->fly->getPosition();
        if (withinRadius(p.x, -p.y, x, y, r)) {
            out.push_back(m);
        }
    }
    return out;
}

std::vector<Mosquitoes::Member>& Mosquitoes::queryPolygon(std::span<const double> points,
                                                          std::vector<Member>& out) const {
    for (const Member& m : mosquitoes) {
        const platform::Vec2 p = m->fly->getPosition();
        if (insidePolygon(points, p.x, -p.y)) {
            out.push_back(m);
        }
    }
    return out;
}

void Mosquitoes::shine(const Mosquito& member) const {
    const auto effect = lvl->fx.find("shine");
    if (effect == lvl->fx.end()) {
        throw GameError("no shine effect");
    }
    const platform::Vec2 p = member.fly->getPosition();
    effect->second->insert(p.x, -p.y, 0, 0);
}

void Mosquitoes::disappear(const Mosquito& member) {
    // The shine reads the fly's position, so it has to come before the sprite is destroyed.
    shine(member);
    removeMosquito(member);
}

void Mosquitoes::removeMosquito(const Mosquito& member) {
    const auto found = std::find_if(mosquitoes.begin(), mosquitoes.end(),
                                    [&](const Member& m) { return m.get() == &member; });
    if (found == mosquitoes.end()) {
        return;
    }
    // This copy keeps the record alive past the erase; its sprite pointers are still needed, and
    // `member` may refer to the very record being dropped.
    const Member gone = *found;
    mosquitoes.erase(found);
    removeSprite(*gone->shadow);
    removeSprite(*gone->fly);
}

bool Mosquitoes::removeMosquitoes(std::optional<int> n) {
    if (mosquitoes.empty()) {
        return false;
    }
    // Negative counts become 0 before the unsigned cast, and large ones stop at the swarm's size:
    // -3 removes none, 10 of 4 removes 4.
    const std::size_t count =
        n ? std::min(static_cast<std::size_t>(std::max(*n, 0)), mosquitoes.size())
          : mosquitoes.size();
    // shine throws when the level lacks the effect, so it is looked up first and the members still
    // go without it.
    const bool shines = lvl && lvl->fx.find("shine") != lvl->fx.end();
    for (std::size_t k = 0; k < count; ++k) {
        const Member gone = mosquitoes.back();
        if (shines) {
            shine(*gone);
        }
        removeMosquito(*gone);
    }
    return true;
}

} // namespace marbellow::obj
