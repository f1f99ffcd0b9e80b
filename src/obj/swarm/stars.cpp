/*
 * Fills a band with stars at random places and makes each fade in and out on its own period. Star
 * i belongs to sprite i, so both lists have to grow and shrink together; the bounds and the
 * picture must be set before stars are added.
 */
#include "obj/swarm/stars.hpp"

#include <cmath>
#include <numbers>

namespace marbellow::obj {

namespace {

constexpr const char* kPicture = "/common/star.png";

// `count` is given by levels but not read: the number comes from the two bounds.
const DefKey kStarsKeys[] = {
    {"lowcount", 20.0}, {"highcount", 30.0}, {"miny", 0.0}, {"maxy", 3.0}, {"count", {}},
};

} // namespace

const ClassInfo Stars::info{"stars", &Group::info, Call::sync, kStarsKeys, {}};

void Stars::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Group::create(level, def, args);
    m_miny = key("miny").asNumber();
    m_maxy = key("maxy").asNumber();
    m_picture = bindImage(kPicture);
    const auto low = static_cast<long long>(key("lowcount").asNumber());
    const auto high = static_cast<long long>(key("highcount").asNumber());
    addStars(static_cast<int>(whole(low, high)));
}

void Stars::destroy() {
    stars.clear();
    removeSprites();
    m_picture = {};
    unbindImage(kPicture);
    Group::destroy();
}

void Stars::addStars(int n) {
    for (int i = 0; i < n; ++i) {
        const double y = u() * (m_maxy - m_miny) + m_miny;
        const double x = 6 * u() - 3;
        scene::Sprite& star = addSprite(x, -y);
        m_picture.showOn(star);
        star.setMode(platform::BlendMode::add);
        // Runs from 0.25 at miny towards 1 at maxy: with bounds 0 and 3, y = 1.5 gives 0.625.
        const double scale = 0.25 + 0.75 * (y - m_miny) / (m_maxy - m_miny);
        star.setScale(scale, scale);
        const double period = 10 * u() + 4;
        stars.push_back({period, u() * period});
    }
}

void Stars::sync(double dt) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Star& star = stars[i];
        const double t = star.clock + dt;
        // The stored clock runs at twice the frame time.
        star.clock = t + dt;
        const double phase = std::fmod(t, star.period) / star.period;
        // Fully opaque at phase 0, invisible at 0.5. With the clock at double rate, a period of 4
        // gives a whole blink every 2 seconds.
        sprites[i]->setAlpha(0.5 * std::cos(2 * std::numbers::pi * phase) + 0.5);
    }
}

} // namespace marbellow::obj
