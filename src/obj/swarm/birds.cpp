/*
 * Flies flocks as plain sprites without physics bodies. create() only reads settings and loads the
 * frames and the loop; sync() does the rest in three states: counting down `wait`, adding a flock
 * when there is none, and moving the one in flight. `birds` and `sprites` share their indices, so
 * addBirds() and removeBird() must change both together.
 */
#include "obj/swarm/birds.hpp"

#include "core/level/level.hpp"
#include "core/level/ports.hpp"
#include "platform/audio/source.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marbellow::obj {

namespace {

constexpr const char* kFrames = "/anim/birdflying%d.ser";
constexpr int kFrameCount = 22;
constexpr double kFrameTime = 2.0 / 60;

const DefKey kBirdsKeys[] = {
    {"minx", -6.0}, {"maxx", 6.0},   {"miny", 0.0}, {"maxy", 4.0},
    {"count", {}},  {"respawn", {}}, {"wait", 0.0}, {"passes", 1.0},
};

} // namespace

const ClassInfo Birds::info{"birds", &Group::info, Call::sync, kBirdsKeys, {}};

void Birds::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Group::create(level, def, args);
    m_count = static_cast<int>(required("count"));
    m_respawn = required("respawn");
    m_minx = key("minx").asNumber();
    m_maxx = key("maxx").asNumber();
    m_miny = key("miny").asNumber();
    m_maxy = key("maxy").asNumber();
    wait = key("wait").asNumber();
    passes = key("passes").asNumber();
    m_frames = loadAnimation(kFrames, kFrameCount);
    m_loop = startLoop("flock");
    m_loopValue = soundValue(m_loop);
    birds.reserve(static_cast<std::size_t>(std::max(m_count, 0)));
}

void Birds::destroy() {
    birds.clear();
    if (m_loop) {
        m_loop->stop();
        m_loop.reset();
        m_loopValue = Value();
    }
    removeSprites();
    m_frames.clear();
    unloadAnimation(kFrames, kFrameCount);
    Group::destroy();
}

// Birds start up to 1.5 left of `minx` and fly at 0.8 to 1.2 per second, so the flock arrives
// strung out and spreads. No frame is shown on them here: that happens in sync(), which returns
// early while `wait` runs.
void Birds::addBirds(int n) {
    for (int i = 0; i < n; ++i) {
        const double x = m_minx - 1.5 * u();
        const double y = m_miny + u() * (m_maxy - m_miny);
        scene::Sprite& bird = addSprite(x, -y);
        bird.setColor(0, 0, 0);
        const int frame = static_cast<int>(whole(0, kFrameCount - 1));
        const double speed = 1 + (2 * u() - 1) * 0.2;
        const double scale = 0.75 * u() + 0.75;
        bird.setScale(scale, scale);
        birds.push_back({frame, 0, speed});
    }
}

void Birds::removeBird(std::size_t i) {
    birds.erase(birds.begin() + static_cast<std::ptrdiff_t>(i));
    // Passing the index saves removeSprite() a search and takes out the sprite that matches the
    // erased bird.
    removeSprite(*sprites[i], i);
}

void Birds::sync(double dt) {
    if (wait > 0) {
        wait -= dt;
        return;
    }
    if (birds.empty()) {
        // A new flock uses up one pass and then waits `respawn` seconds before moving. Once
        // `passes` reaches 0, an empty flock stays empty.
        if (passes > 0) {
            addBirds(m_count);
            wait = m_respawn;
        }
        passes -= 1;
        return;
    }
    // The first sprite stands for the whole flock. With the default span of -6 to 6, x1 = 0 gives
    // a = 0.5 and full volume, and x1 = 3 gives 0.75 and about 0.71. The clamp keeps the sound at
    // zero while that bird is still left of `minx`.
    const double x1 = sprites.front()->getPosition().x;
    const double a = std::clamp((x1 - m_minx) / (m_maxx - m_minx), 0.0, 1.0);
    m_loop->setVolume(static_cast<float>(std::sin(a * std::numbers::pi) * svolume()));
    lvl->event("sound", m_loopValue, x1, (m_miny + m_maxy) / 2, 1.0);

    // Runs backwards because removeBird() shifts down the later entries, which have been handled
    // by then.
    for (std::size_t i = birds.size(); i-- > 0;) {
        Bird& bird = birds[i];
        scene::Sprite& sprite = *sprites[i];
        double t = bird.clock + dt;
        if (t > kFrameTime) {
            // A long step skips frames instead of slowing the wings: t = 0.08 holds 2.4 frame
            // times, so the frame advances by 2 and the rest stays on the clock.
            const int k = static_cast<int>(std::floor(t / kFrameTime));
            t = std::fmod(t, kFrameTime);
            bird.frame = (bird.frame + k) % kFrameCount;
            m_frames[static_cast<std::size_t>(bird.frame)].showOn(sprite);
        }
        bird.clock = t;
        const platform::Vec2 p = sprite.getPosition();
        const double x = p.x + bird.speed * dt;
        sprite.setPosition(x, p.y);
        if (x > m_maxx) {
            removeBird(i);
        }
    }
}

} // namespace marbellow::obj
