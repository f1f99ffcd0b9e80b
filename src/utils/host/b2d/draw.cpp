/*
 * Draws physics shapes as lines through the renderer. A world goes body by body through drawBody,
 * which sets the body's transform, and then joint by joint in world coordinates; every fixture
 * drawn ends in drawShape. m_points is a scratch list that each pulley or shape fills anew, so its
 * content means nothing between calls.
 */
#include "utils/host/b2d/draw.hpp"

#include "platform/graphics/renderer.hpp"

#include <cmath>

namespace marbellow::b2d {

namespace {

constexpr int kCircleSegments = 32;

platform::Vec2 vec(const b2Vec2& v) {
    return {v.x, v.y};
}

} // namespace

void Outlines::draw(const World& world, platform::Renderer& renderer) {
    for (const b2Body* b = world.raw().GetBodyList(); b; b = b->GetNext()) {
        // A body for which handleOf gives null is left out with all its fixtures.
        if (World::handleOf(b)) {
            drawBody(*b, renderer);
        }
    }
    renderer.setColor(1, 0, 0, 1);
    for (const b2Joint* j = world.raw().GetJointList(); j; j = j->GetNext()) {
        const b2Vec2 a = const_cast<b2Joint*>(j)->GetAnchorA();
        const b2Vec2 b = const_cast<b2Joint*>(j)->GetAnchorB();
        if (j->GetType() == e_pulleyJoint) {
            const auto* p = static_cast<const b2PulleyJoint*>(j);
            // The rope runs from body A's anchor to its ground anchor, across to the other ground
            // anchor and down to body B.
            m_points.assign(
                {vec(a), vec(p->GetGroundAnchorA()), vec(p->GetGroundAnchorB()), vec(b)});
            renderer.polyline(m_points);
        } else {
            renderer.line(a.x, a.y, b.x, b.y);
        }
    }
}

void Outlines::draw(const Body& body, platform::Renderer& renderer) {
    drawBody(*body.raw(), renderer);
}

void Outlines::draw(const Fixture& fixture, platform::Renderer& renderer) {
    drawShape(*fixture.raw()->GetShape(), renderer);
}

void Outlines::drawBody(const b2Body& body, platform::Renderer& renderer) {
    renderer.push();
    // This is the body's origin, not its centre of mass; the vertices of its shapes are relative
    // to it.
    renderer.translate(body.GetPosition().x, body.GetPosition().y);
    renderer.rotate(body.GetAngle());
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const Fixture* handle = World::handleOf(f);
        // A chain has two engine fixtures with the same handle. Only the one the handle names as
        // its own is drawn, so the twin does not trace the line again.
        if (handle && handle->raw() == f) {
            drawShape(*f->GetShape(), renderer);
        }
    }
    renderer.pop();
}

void Outlines::drawShape(const b2Shape& shape, platform::Renderer& renderer) {
    m_points.clear();
    switch (shape.GetType()) {
    case b2Shape::e_circle: {
        const auto& c = static_cast<const b2CircleShape&>(shape);
        for (int i = 0; i < kCircleSegments; ++i) {
            // The product is a double before the division, so no step is lost: i = 8 gives a
            // quarter turn, the point (x, y + radius).
            const double a = 2 * M_PI * i / kCircleSegments;
            m_points.push_back(
                {c.m_p.x + c.m_radius * std::cos(a), c.m_p.y + c.m_radius * std::sin(a)});
        }
        renderer.polygon(platform::DrawMode::line, m_points);
        // A radius at angle 0 makes the body's rotation visible on a round outline.
        renderer.line(c.m_p.x, c.m_p.y, c.m_p.x + c.m_radius, c.m_p.y);
        break;
    }
    case b2Shape::e_polygon: {
        const auto& p = static_cast<const b2PolygonShape&>(shape);
        for (int32 i = 0; i < p.m_count; ++i) {
            m_points.push_back(vec(p.m_vertices[i]));
        }
        renderer.polygon(platform::DrawMode::line, m_points);
        break;
    }
    case b2Shape::e_chain: {
        const auto& c = static_cast<const b2ChainShape&>(shape);
        // A closed chain stores its first vertex again at the end, so a loop of 4 points has 5
        // vertices here and the polyline closes by itself.
        for (int32 i = 0; i < c.m_count; ++i) {
            m_points.push_back(vec(c.m_vertices[i]));
        }
        renderer.polyline(m_points);
        break;
    }
    case b2Shape::e_edge: {
        const auto& e = static_cast<const b2EdgeShape&>(shape);
        renderer.line(e.m_vertex1.x, e.m_vertex1.y, e.m_vertex2.x, e.m_vertex2.y);
        break;
    }
    default:
        break;
    }
}

} // namespace marbellow::b2d
