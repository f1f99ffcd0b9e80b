/*
 * Casts hard shadows from the fixtures of a physics world and draws them over a glow sprite.
 * `sync` gathers one quad per fixture into `m_shadows`, sorted by body kind, and the shadow
 * sprite's draw callback later fills them in black. World positions have y up while sprites have y
 * down, so y changes sign wherever the light's position is stored or read. Static shadows are kept
 * between calls until `setPosition` clears `m_staticCurrent`.
 */
#include "core/visuals/light.hpp"

#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "utils/host/b2d/world.hpp"

#include <cmath>
#include <numbers>

namespace marbellow {
namespace {

using platform::Vec2;

// Moves `p` away from `l` by `castLength`. With `l` at (0, 0) and `p` at (3, 4) the distance is 5,
// so k is 1 and the result is (6, 8). A point on the light has no direction and stays put.
Vec2 extend(Vec2 l, Vec2 p) {
    const double dx = p.x - l.x, dy = p.y - l.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) {
        return l;
    }
    const double k = LightSource::castLength / length;
    return {p.x + dx * k, p.y + dy * k};
}

double towards(Vec2 from, Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

double wrap(double angle) {
    constexpr double pi = std::numbers::pi;
    // `fmod` keeps the sign of its first argument, so negative remainders are lifted by a full
    // turn. An angle of 3π/2 becomes −π/2, and −3π/2 becomes π/2.
    double r = std::fmod(angle + pi, 2 * pi);
    if (r < 0) {
        r += 2 * pi;
    }
    return r - pi;
}

Vec2 vec(const b2Vec2& v) {
    return {v.x, v.y};
}

// The engine numbers kinematic before dynamic bodies and `BodyKind` the other way round, so a
// plain cast would mix up their shadow lists.
int kindIndex(b2BodyType type) {
    switch (type) {
    case b2_staticBody:
        return static_cast<int>(BodyKind::staticBody);
    case b2_kinematicBody:
        return static_cast<int>(BodyKind::kinematicBody);
    case b2_dynamicBody:
        break;
    }
    return static_cast<int>(BodyKind::dynamicBody);
}

} // namespace

LightSource::LightSource(scene::Layer& layer)
    : m_light(layer.newSprite(0, 0)), m_shadow(layer.newSprite(0, 0)) {
    // The callback captures `this`, so `destroy` must remove it before the light source goes away.
    m_shadow->setOwnDraw([this](scene::Sprite&, platform::Renderer& r) { drawShadows(r); });
}

LightSource::~LightSource() {
    destroy();
}

void LightSource::setSource() {
    if (m_light) {
        m_light->setGraphic();
    }
}

void LightSource::setSource(std::shared_ptr<const platform::Image> image,
                            std::optional<std::array<double, 3>> color, double alpha, double size) {
    // A missing image switches the light off. After `destroy` the call does nothing, because
    // `setSource` checks `m_light` too.
    if (!image || !m_light) {
        setSource();
        return;
    }
    const double iw = image->width(), ih = image->height();
    // Each axis is scaled on its own: a 200 × 100 image at size 4 gets scales 0.02 and 0.04 with
    // origin (100, 50). The dimensions are read beforehand because the image is moved away here.
    m_light->setGraphic(std::move(image),
                        platform::Placement{0, 0, 0, size / iw, size / ih, iw / 2, ih / 2});
    const auto rgb = color.value_or(std::array{255.0, 255.0, 255.0});
    m_light->setColorRGB(rgb[0], rgb[1], rgb[2]);
    m_light->setAlpha(alpha);
}

bool LightSource::isOn() const {
    return m_light && m_light->getGraphic() != nullptr;
}

std::optional<Vec2> LightSource::getPosition() const {
    if (!isOn()) {
        return std::nullopt;
    }
    const Vec2 p = m_light->getPosition();
    return Vec2{p.x, -p.y};
}

void LightSource::setPosition(double x, double y) {
    if (!m_light) {
        return;
    }
    const Vec2 p = m_light->getPosition();
    // The sprite holds −y, so adding `p.y` gives the difference in world y. Ignored moves leave
    // the stored position alone, so a slow drift is followed once it adds up to more than the
    // limit.
    if (std::hypot(x - p.x, y + p.y) <= moveEpsilon) {
        return;
    }
    m_light->setPosition(x, -y);
    m_staticCurrent = false;
}

void LightSource::ignoreBodies(const std::vector<b2d::BodyPtr>& bodies) {
    for (const auto& body : bodies) {
        // Holding the body keeps its address from being reused by a new body, which the pointer
        // set would then ignore by mistake.
        if (body && m_ignore.insert(body.get()).second) {
            m_ignoreHeld.push_back(body);
        }
    }
}

// Finds the two outermost points as seen from the light by comparing angles relative to the first
// point, which keeps the jump at ±π out of the comparison. With the light at (0, 0) and points (2,
// 0), (1, 1), (1, −1), the relative angles are 0, π/4 and −π/4, so A is (1, −1) and D is (1, 1).
// `count` must be at least 1.
ShadowQuad LightSource::convexQuad(Vec2 l, const Vec2* points, int count) {
    const double reference = towards(points[0], l);
    Vec2 a = points[0], d = points[0];
    double angleA = 0, angleD = 0;
    for (int k = 1; k < count; ++k) {
        const double angle = wrap(towards(points[k], l) - reference);
        if (angle < angleA) {
            a = points[k];
            angleA = angle;
        } else if (angle > angleD) {
            d = points[k];
            angleD = angle;
        }
    }
    return {a, extend(l, a), extend(l, d), d};
}

ShadowQuad LightSource::circleQuad(Vec2 l, Vec2 c, double r) {
    const double a = towards(c, l);
    // Uses the ends of the diameter at right angles to the light's direction, not the tangent
    // points. A circle of radius 1 at (4, 0), lit from (0, 0), gives (4, −1) and (4, 1).
    const Vec2 o{-r * std::sin(a), r * std::cos(a)};
    const Vec2 first{c.x + o.x, c.y + o.y}, last{c.x - o.x, c.y - o.y};
    return {first, extend(l, first), extend(l, last), last};
}

void LightSource::bodyShadows(b2d::World& world, std::array<bool, 3> allowed) {
    if (!m_light) {
        return;
    }
    const Vec2 node = m_light->getPosition();
    const b2Vec2 light(static_cast<float>(node.x), static_cast<float>(-node.y));
    for (b2Body* b = world.raw().GetBodyList(); b; b = b->GetNext()) {
        const b2d::Body* handle = b2d::World::handleOf(b);
        const int kind = kindIndex(b->GetType());
        if (!handle || m_ignore.contains(handle) || !allowed[static_cast<std::size_t>(kind)]) {
            continue;
        }
        // Casting happens in the body's own frame, so only the four corners need converting to
        // world coordinates. Bodies are rigid, so the cast length is unchanged by that.
        const Vec2 l = vec(b->GetLocalPoint(light));
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const b2d::Fixture* fixture = b2d::World::handleOf(f);
            if (!fixture || fixture->raw() != f || f->IsSensor()) {
                continue;
            }
            ShadowQuad quad = castShape(l, *f->GetShape());
            for (Vec2& p : quad) {
                p = vec(b->GetWorldPoint(b2Vec2(static_cast<float>(p.x), static_cast<float>(p.y))));
            }
            m_shadows[static_cast<std::size_t>(kind)].push_back(quad);
        }
    }
}

ShadowQuad LightSource::castShape(Vec2 l, const b2Shape& shape) {
    m_points.clear();
    switch (shape.GetType()) {
    case b2Shape::e_circle: {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        return circleQuad(l, vec(circle.m_p), circle.m_radius);
    }
    case b2Shape::e_polygon: {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        for (int i = 0; i < polygon.m_count; ++i) {
            m_points.push_back(vec(polygon.m_vertices[i]));
        }
        break;
    }
    case b2Shape::e_edge: {
        const auto& edge = static_cast<const b2EdgeShape&>(shape);
        m_points.push_back(vec(edge.m_vertex1));
        m_points.push_back(vec(edge.m_vertex2));
        break;
    }
    case b2Shape::e_chain: {
        const auto& chain = static_cast<const b2ChainShape&>(shape);
        for (int i = 0; i < chain.m_count; ++i) {
            m_points.push_back(vec(chain.m_vertices[i]));
        }
        break;
    }
    case b2Shape::e_typeCount:
        break;
    }
    // Polygons, edges and chains all end here as point sets, so a chain yields a single quad
    // between its outermost vertices.
    return convexQuad(l, m_points.data(), static_cast<int>(m_points.size()));
}

void LightSource::sync(b2d::World& world) {
    if (!isOn()) {
        return;
    }
    auto& statics = m_shadows[static_cast<std::size_t>(BodyKind::staticBody)];
    // `bodyShadows` only appends, so each list must be emptied before it is cast again.
    m_shadows[static_cast<std::size_t>(BodyKind::dynamicBody)].clear();
    m_shadows[static_cast<std::size_t>(BodyKind::kinematicBody)].clear();
    bodyShadows(world, {false, true, true});
    if (!m_staticCurrent) {
        statics.clear();
        bodyShadows(world, {true, false, false});
        m_staticCurrent = true;
    }
}

void LightSource::drawShadows(platform::Renderer& renderer) const {
    if (!isOn()) {
        return;
    }
    renderer.push();
    // The quads are in world metres with y up, so the axis is flipped for the layer; `pop` undoes
    // it.
    renderer.scale(1, -1);
    renderer.setColor(0, 0, 0, 1);
    for (const auto& list : m_shadows) {
        for (const ShadowQuad& quad : list) {
            renderer.polygon(platform::DrawMode::fill, quad);
        }
    }
    renderer.pop();
}

void LightSource::destroy() {
    // Makes a second call harmless, such as the destructor's after an explicit `destroy`.
    if (!m_light) {
        return;
    }
    m_light->setGraphic();
    m_shadow->setOwnDraw({});
    m_light->destroy();
    m_shadow->destroy();
    m_light.reset();
    m_shadow.reset();
}

} // namespace marbellow
