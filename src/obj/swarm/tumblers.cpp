/*
 * Scatters weeds over a band by one random depth value q, which sets height, opacity and speed and
 * weighs on size, then rolls each one left with its shadow every sync. Records point at sprites
 * owned by the base, so destroy clears them before the sprites go.
 */
#include "obj/swarm/tumblers.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marbellow::obj {

namespace {

constexpr const char* kWeed = "/alpha/tumbleweed.png";
constexpr const char* kShadow = "/alpha/tumbleshadow.png";
constexpr double kEdge = 3.5;
constexpr double kGustPeriod = 5;

// `depth` is given by levels but has no effect.
const DefKey kTumblersKeys[] = {
    {"count", 30.0},    {"miny", 0.0},     {"maxy", 3.0},
    {"minspeed", 0.05}, {"maxspeed", 0.2}, {"depth", {}},
};

} // namespace

const ClassInfo Tumblers::info{"tumblers", &Group::info, Call::sync, kTumblersKeys, {}};

void Tumblers::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Group::create(level, def, args);
    m_miny = key("miny").asNumber();
    m_maxy = key("maxy").asNumber();
    m_minspeed = key("minspeed").asNumber();
    m_maxspeed = key("maxspeed").asNumber();
    m_weed = bindImage(kWeed);
    m_shadow = bindImage(kShadow);
    addTumblers(static_cast<int>(key("count").asNumber()));
}

void Tumblers::destroy() {
    weeds.clear();
    removeSprites();
    m_weed = {};
    m_shadow = {};
    unbindImage(kShadow);
    unbindImage(kWeed);
    Group::destroy();
}

void Tumblers::addTumblers(int n) {
    std::vector<double> qs(static_cast<std::size_t>(std::max(n, 0)));
    for (double& q : qs) {
        const double r = u();
        // Squaring favours small q, so far, faint, slow weeds outnumber near ones; a draw of 0.5
        // becomes 0.25.
        q = r * r;
    }
    // Ascending q adds the nearer sprites last, which is what puts them in front.
    std::sort(qs.begin(), qs.end());
    weeds.reserve(weeds.size() + qs.size());
    for (const double q : qs) {
        const double y = (1 - q) * (m_maxy - m_miny) + m_miny;
        const double x = 7 * u() - 3.5;
        scene::Sprite& shadow = addSprite(x, -y);
        scene::Sprite& weed = addSprite(x, -y);
        m_shadow.showOn(shadow);
        m_weed.showOn(weed);
        weed.setColorRGB(color[0], color[1], color[2]);
        weed.setAlpha(0.7 * q + 0.3);
        const double s = 1.5 * q + u();
        weed.setScale(s, s);
        weed.setRotation(2 * std::numbers::pi * u());
        // With the default speeds, q = 0.5 gives 0.15 * 0.25 + 0.05 = 0.0875.
        const double speed = (m_maxspeed - m_minspeed) * q * q + m_minspeed;
        weeds.push_back({&weed, &shadow, speed, 5 * u()});
        shadow.setAlpha(q);
        shadow.setScale(s, s);
    }
}

void Tumblers::sync(double dt) {
    for (Weed& w : weeds) {
        const double t = w.clock;
        w.clock += dt;
        // Half a sine wave every 5 seconds, from 0.5 up to 2.5 and back, so the gust never drops
        // to zero; random starting clocks keep the weeds out of step.
        const double gust =
            2 * std::sin(std::numbers::pi * std::fmod(t, kGustPeriod) / kGustPeriod) + 0.5;
        const double step = w.speed * gust * dt;
        const scene::Pose pose = w.weed->getTransform();
        double x = pose.x - step;
        if (x < -kEdge) {
            x = kEdge;
        }
        // One full turn per unit travelled, whatever the weed's scale.
        w.weed->setTransform(x, pose.y, pose.r - 2 * std::numbers::pi * step);
        w.shadow->setPosition(x, pose.y);
    }
}

} // namespace marbellow::obj
