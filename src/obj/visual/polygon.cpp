/*
 * Turns the one polygon fixture of a body into a fan mesh and makes it the sprite's graphic. The
 * shape is read inside redraw, which create runs once, so a fixture changed afterwards shows only
 * after another redraw.
 */
#include "obj/visual/polygon.hpp"

#include "platform/graphics/mesh.hpp"
#include "utils/pure/error.hpp"

#include <vector>

namespace marbellow::obj {

const ClassInfo Polygon::info{"polygon", &Sprite::info, Call::none, {}, {}};

void Polygon::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Sprite::create(level, def, args);
    redraw();
}

void Polygon::redraw() {
    sprite->setGraphic();
    // No error here: the graphic was cleared above, so the sprite stays empty.
    if (!body || body->isDestroyed()) {
        return;
    }
    const b2Fixture* fixture = body->raw()->GetFixtureList();
    if (!fixture || fixture->GetNext() || fixture->GetType() != b2Shape::e_polygon) {
        throw GameError("assertion failed: polygon needs one polygon fixture");
    }
    const auto& shape = *static_cast<const b2PolygonShape*>(fixture->GetShape());
    std::vector<platform::Vec2> points;
    points.reserve(static_cast<std::size_t>(shape.m_count));
    for (int i = 0; i < shape.m_count; ++i) {
        // Box2D's y points up and the sprite's down: (1, 2) becomes (1, -2).
        points.push_back({shape.m_vertices[i].x, -shape.m_vertices[i].y});
    }
    sprite->setGraphic(std::make_shared<platform::Mesh>(
        platform::Mesh::fromPositions(points, platform::MeshMode::fan)));
}

} // namespace marbellow::obj
