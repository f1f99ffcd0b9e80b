/*
 * Draws edges through a callback on the sprite instead of a stored graphic. The callback holds a
 * bare pointer to this object, so the sprite must not draw once the object is gone.
 */
#include "obj/visual/polyline.hpp"

#include "platform/graphics/renderer.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::obj {

namespace {

const DefKey kPolylineKeys[] = {{"line", {}}};

} // namespace

const ClassInfo Polyline::info{"polyline", &Sprite::info, Call::none, kPolylineKeys, {}};

void Polyline::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Sprite::create(level, def, args);
    sprite->setOwnDraw(
        [this](scene::Sprite& own, platform::Renderer& renderer) { drawEdges(own, renderer); });
}

void Polyline::drawEdges(scene::Sprite& own, platform::Renderer& renderer) const {
    // Tested before the keys, so a hidden polyline without a line width raises no error.
    if (!own.getVisible()) {
        return;
    }
    const Value line = key("line");
    if (!line.isNumber() || !body) {
        throw GameError("polyline without line or body");
    }
    // A body that was never there is an error above; one destroyed later just ends the drawing.
    if (body->isDestroyed()) {
        return;
    }
    platform::Color tint = own.getColor();
    // The sprite's own alpha is overridden, so it doesn't fade the lines.
    tint.a = 1;
    renderer.push();
    renderer.scale(1, -1);
    renderer.setBlendMode(own.getMode());
    renderer.setLineWidth(line.asNumber());
    renderer.setColor(tint);
    for (const b2Fixture* f = body->raw()->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() == b2Shape::e_edge) {
            const auto& edge = *static_cast<const b2EdgeShape*>(f->GetShape());
            renderer.line(edge.m_vertex1.x, edge.m_vertex1.y, edge.m_vertex2.x, edge.m_vertex2.y);
        }
    }
    renderer.pop();
}

} // namespace marbellow::obj
