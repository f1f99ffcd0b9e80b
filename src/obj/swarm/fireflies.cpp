/*
 * Keeps a swarm of sprites around a body by steering. Each fly holds its speed and turns towards
 * the body at a limited rate, so it overshoots and circles instead of arriving. create() needs the
 * body but adds no flies; the first sync() finds the list empty and places them around the body's
 * position at that moment. `flies` and `sprites` share their indices.
 */
#include "obj/swarm/fireflies.hpp"

#include "platform/audio/source.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marbellow::obj {

namespace {

constexpr const char* kPicture = "/alpha/firefly.png";
constexpr double kTau = 2 * std::numbers::pi;

const DefKey kFirefliesKeys[] = {{"count", 30.0}};

double flooredMod(double a, double b) {
    return a - b * std::floor(a / b);
}

} // namespace

const ClassInfo Fireflies::info{"fireflies", &Group::info, Call::sync, kFirefliesKeys, {}};

void Fireflies::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Group::create(level, def, args);
    if (!body) {
        throw GameError("fireflies without a body");
    }
    m_count = static_cast<int>(key("count").asNumber());
    m_picture = bindImage(kPicture);
    m_loop = startLoop("swarm");
    flies.reserve(static_cast<std::size_t>(std::max(m_count, 0)));
}

void Fireflies::destroy() {
    flies.clear();
    if (m_loop) {
        m_loop->stop();
        m_loop.reset();
    }
    removeSprites();
    m_picture = {};
    unbindImage(kPicture);
    Group::destroy();
}

void Fireflies::addFlies(int n) {
    const b2Vec2 c = body->raw()->GetPosition();
    for (int i = 0; i < n; ++i) {
        const double alpha = kTau * u();
        const double rho = 0.3 * u();
        const double x = c.x + rho * std::cos(alpha), y = c.y + rho * std::sin(alpha);
        scene::Sprite& fly = addSprite(x, -y);
        m_picture.showOn(fly);
        fly.setMode(platform::BlendMode::add);
        const double beta = kTau * u();
        // Speed divided by turn rate gives the tightest circle: 0.5 at 4 radians per second is a
        // radius of 0.125.
        const double m = 0.5 + 0.3 * u();
        const double turnrate = 4 + 2 * u();
        const double scale = 0.5 * u() + 0.7;
        fly.setScale(scale, scale);
        flies.push_back({m * std::cos(beta), m * std::sin(beta), turnrate});
    }
}

void Fireflies::sync(double dt) {
    if (body->isDestroyed()) {
        return; // the body went under the swarm: it stays where it is, silent
    }
    const b2Vec2 at = body->raw()->GetPosition();
    // Flies move in scene space, where y points down, so the body's y is negated before any
    // bearing is taken.
    const double cx = at.x, cy = -at.y;
    for (std::size_t i = flies.size(); i-- > 0;) {
        Fly& fly = flies[i];
        scene::Sprite& sprite = *sprites[i];
        // The stored position moves by the step, the drawing by the step times the scale.
        sprite.changePosition(fly.vx * dt, fly.vy * dt);
        const platform::Vec2 p = sprite.getPosition();
        const double bearing = std::atan2(cy - p.y, cx - p.x);
        double heading = std::atan2(fly.vy, fly.vx);
        // Folds the difference into -pi to pi so that the fly turns the short way. Heading 3 and
        // bearing -3 differ by 6, which folds to about -0.28, and the heading grows across pi
        // instead of swinging back through zero.
        const double delta =
            flooredMod(heading - bearing + std::numbers::pi, kTau) - std::numbers::pi;
        heading += delta > 0 ? -fly.turnrate * dt : fly.turnrate * dt;
        // Rebuilding the velocity from its own length changes only its direction.
        const double speed = std::hypot(fly.vx, fly.vy);
        fly.vx = speed * std::cos(heading);
        fly.vy = speed * std::sin(heading);
    }
    // Comes after the loop, so new flies first move on the next step.
    if (flies.empty()) {
        addFlies(m_count);
    }
    // Fades the loop in over the first second.
    m_volume = std::min(m_volume + dt, 1.0);
    m_loop->setVolume(static_cast<float>(m_volume * svolume()));
}

} // namespace marbellow::obj
