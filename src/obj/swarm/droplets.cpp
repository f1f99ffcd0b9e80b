/*
 * Draws rain with a fixed set of sprites: create() picks their number between the two bounds, and
 * sync() moves them and sends each one that falls out of the band back to its top. One wind,
 * computed per step from `clock`, pushes all drops alike. `speeds` matches `sprites` by index.
 */
#include "obj/swarm/droplets.hpp"

#include <cmath>
#include <numbers>

namespace marbellow::obj {

namespace {

constexpr const char* kPicture = "/alpha/droplet.png";
constexpr double kWindPeriod = 8;

// `count` is given by levels but not read: the number comes from the two bounds.
const DefKey kDropletsKeys[] = {
    {"lowcount", 150.0}, {"highcount", 200.0}, {"miny", -3.0}, {"maxy", 3.0}, {"count", {}},
};

} // namespace

const ClassInfo Droplets::info{"droplets", &Group::info, Call::sync, kDropletsKeys, {}};

void Droplets::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Group::create(level, def, args);
    m_miny = key("miny").asNumber();
    m_maxy = key("maxy").asNumber();
    m_picture = bindImage(kPicture, 2);
    const auto low = static_cast<long long>(key("lowcount").asNumber());
    const auto high = static_cast<long long>(key("highcount").asNumber());
    addDrops(static_cast<int>(whole(low, high)));
}

void Droplets::destroy() {
    speeds.clear();
    removeSprites();
    m_picture = {};
    unbindImage(kPicture);
    Group::destroy();
}

void Droplets::addDrops(int n) {
    for (int i = 0; i < n; ++i) {
        const double y = u() * (m_maxy - m_miny) + m_miny;
        const double x = 5 * u() - 2.5;
        scene::Sprite& drop = addSprite(x, -y);
        m_picture.showOn(drop);
        // One draw sets both size and speed, so bigger drops fall faster: r = 0 gives scale 0.5
        // and speed 1, r = 1 gives scale 1 and speed 3.5.
        const double r = u();
        drop.setScale(r / 2 + 0.5, r / 2 + 0.5);
        speeds.push_back(2.5 * r + 1);
    }
}

void Droplets::sync(double dt) {
    clock += dt;
    const double phase = std::fmod(clock, kWindPeriod) / kWindPeriod;
    // Stays between -1 and 0, so it never blows right: two seconds into the period it is -1, after
    // six it is 0.
    const double wind = -(std::sin(2 * std::numbers::pi * phase) + 1) / 2;
    for (std::size_t i = speeds.size(); i-- > 0;) {
        scene::Sprite& drop = *sprites[i];
        const platform::Vec2 p = drop.getPosition();
        double x = p.x + wind * dt;
        double y = -p.y - speeds[i] * dt;
        if (y < m_miny) {
            // The new x keeps a drop from falling down the same column again.
            y = m_maxy;
            x = 5 * u() - 2.5;
        }
        // Drops blown out at one side come back at the other, which keeps the rain even across the
        // width.
        if (x < -3) {
            x = 3;
        } else if (x > 3) {
            x = -3;
        }
        drop.setTransform(x, -y, -std::atan2(wind, speeds[i]));
    }
}

} // namespace marbellow::obj
