/*
 * Fills the sky once, in create(), and then drifts the same sprites left for good, bringing each
 * back at the right after it has left the view. `clouds` holds the half width and speed of the
 * sprite at the same index. Clouds are not removed one by one, so the two lists stay aligned until
 * destroy() empties both.
 */
#include "obj/swarm/clouds.hpp"

#include "utils/pure/error.hpp"

#include <numbers>

namespace marbellow::obj {

namespace {

constexpr double kEdge = 3; // half the scene's width

const DefKey kCloudsKeys[] = {
    {"image", {}},      {"color", {}},     {"miny", 0.0}, {"maxy", 3.0},
    {"minspeed", 0.01}, {"maxspeed", 0.1}, {"count", {}},
};

} // namespace

const ClassInfo Clouds::info{"clouds", &Group::info, Call::sync, kCloudsKeys, {}};

void Clouds::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Group::create(level, def, args);
    const Value image = key("image");
    if (!image.isString()) {
        throw GameError("clouds without image");
    }
    const int count = static_cast<int>(required("count"));
    // Without a colour table no tint is set and the picture keeps its own colours.
    if (const Table* rgb = key("color").tableOrNull()) {
        m_tint = std::array<double, 3>{rgb->at(1).asNumber(), rgb->at(2).asNumber(),
                                       rgb->at(3).asNumber()};
    }
    m_miny = key("miny").asNumber();
    m_maxy = key("maxy").asNumber();
    m_minspeed = key("minspeed").asNumber();
    m_maxspeed = key("maxspeed").asNumber();
    m_image = image.asString();
    m_picture = bindImage(m_image);
    // Drawn 1 m by 1 m before scaling.
    const double w = m_picture.placement.ox * 2, h = m_picture.placement.oy * 2;
    m_picture.placement.sx = 1 / w;
    m_picture.placement.sy = 1 / h;
    addClouds(count);
}

void Clouds::destroy() {
    clouds.clear();
    removeSprites();
    m_picture = {};
    unbindImage(m_image);
    Group::destroy();
}

void Clouds::addClouds(int n) {
    for (int i = 0; i < n; ++i) {
        // b alone sets height, size, opacity and speed, which ties them together. With b = 0 a
        // cloud has scale 1, alpha 0.1 and the minimum speed; with b = 1 it has scale 4, alpha 0.5
        // and the maximum.
        const double a = u(), b = u(), c = u();
        const double sign = whole(0, 1) == 0 ? 1 : -1;
        const double y = b * (m_maxy - m_miny) + m_miny;
        const double x = 10 * a - 5;
        scene::Sprite& cloud = addSprite(x, -y);
        m_picture.showOn(cloud);
        if (m_tint) {
            cloud.setColorRGB((*m_tint)[0], (*m_tint)[1], (*m_tint)[2]);
        }
        cloud.setMode(bm);
        cloud.setRotation(4 * (2 * c - 1) * std::numbers::pi / 180);
        cloud.setAlpha(0.4 * b + 0.1);
        const double sy = (1 + b) * (1 + b);
        // The sign mirrors about half the clouds for variety. The stored half width comes from the
        // unsigned scale, so it stays positive.
        cloud.setScale(sign * sy, sy);
        clouds.push_back({sy / 2, (m_maxspeed - m_minspeed) * b * b + m_minspeed});
    }
}

void Clouds::sync(double dt) {
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        scene::Sprite& sprite = *sprites[i];
        const platform::Vec2 p = sprite.getPosition();
        double x = p.x - clouds[i].speed * dt;
        // Waits until the whole cloud is past the left edge, then puts it just outside the right
        // one: with a half width of 2 it leaves at x = -5 and returns at 5.
        if (x + clouds[i].halfWidth < -kEdge) {
            x = kEdge + clouds[i].halfWidth;
        }
        sprite.setPosition(x, p.y);
    }
}

} // namespace marbellow::obj
