/*
 * Draws a stroke as a chain of edge fixtures on the surface body. Each update() pulls the pen
 * towards the pointer through a mouse joint, then adds an edge from the last drawn point (`ox`,
 * `oy`) to where the pen really is. Before the edge is added, closeLoop() tests it against the
 * older ones and reports a crossing. clear() is the common way to start over: after a loop, at
 * full length, and on each update without a touch.
 */
#include "obj/interactive/graffiti.hpp"

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow::obj {

namespace {

const DefKey kKeys[] = {{"pen", {}}, {"ink", {}}, {"force", {}}};

Value clearMethod(Base& self, std::span<const Value>) {
    static_cast<Graffiti&>(self).clear();
    return {};
}

const Method kMethods[] = {{"clear", clearMethod}};

constexpr int kCategory = 0x0016;
constexpr int kMask = 0x0008;
constexpr double kMinStep = 0.02;

b2PrismaticJoint* prismatic(const b2d::JointPtr& joint) {
    return static_cast<b2PrismaticJoint*>(joint->raw());
}

// The end point of an edge as drawn: the pen's world position at that step.
b2Vec2 edgeEnd(const b2d::FixturePtr& edge) {
    return static_cast<const b2EdgeShape*>(edge->raw()->GetShape())->m_vertex2;
}

} // namespace

const ClassInfo Graffiti::info{"graffiti", &Interactive::info, Call::update, kKeys, kMethods};

void Graffiti::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Interactive::create(level, def, args);
    const Value penId = key("pen");
    const Value inkId = key("ink");
    pen = penId.isNumber() ? level.world->getBody(penId.asNumber()) : nullptr;
    b2d::BodyPtr ink = inkId.isNumber() ? level.world->getBody(inkId.asNumber()) : nullptr;
    if (!body || !pen || !ink) {
        throw GameError("graffiti without its surface, pen or ink body");
    }
    const b2Vec2 p = pen->raw()->GetPosition();
    const Value force = key("force");
    mjoint = level.world->newMouseJoint(pen, p.x, p.y, force.isNumber() ? force.asNumber() : 0);
    pjoint = ink->findJoint("prismatic");
    if (!pjoint) {
        throw GameError("graffiti ink without a prismatic joint");
    }
    // Read here, before the first gauge() call, because gauge() overwrites both joint limits.
    retracted = prismatic(pjoint)->GetLowerLimit();
    extended = prismatic(pjoint)->GetUpperLimit();
    edges.clear();
    edges.reserve(64);
    poly.reserve(64);
    ox = p.x;
    oy = p.y;
    length = 0;
    m_points = Table::make();
    scratch.start(level, "pencil");
}

void Graffiti::destroy() {
    scratch.stop();
    // The world must still be reachable through `lvl` to remove the joint, so this comes before
    // the base destroy().
    if (mjoint && !mjoint->isDestroyed() && lvl && lvl->world) {
        lvl->world->destroyJoint(mjoint);
    }
    mjoint.reset();
    pjoint.reset();
    pen.reset();
    edges.clear();
    poly.clear();
    m_points.reset();
    Interactive::destroy();
}

bool Graffiti::broken() const {
    return quiet() || !pen || pen->isDestroyed() || !mjoint || mjoint->isDestroyed() || !pjoint ||
           pjoint->isDestroyed();
}

void Graffiti::clear() {
    if (!quiet()) {
        // Newest first: Box2D puts new fixtures at the head of the body's list and searches from
        // there on removal, so each one is found quickly.
        for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
            if (!(*it)->isDestroyed()) {
                body->destroyFixture(*it);
            }
        }
    }
    edges.clear();
    // The next stroke starts at the pen's present place, not at the end of the erased one.
    if (pen && !pen->isDestroyed()) {
        const b2Vec2 p = pen->raw()->GetPosition();
        ox = p.x;
        oy = p.y;
    }
    length = 0;
}

// Pins the ink body by setting both limits to the same value. With limits 0 and 2, r = 0.25 puts
// it at 0.5.
void Graffiti::gauge(double r) {
    const double g = retracted + (extended - retracted) * r;
    prismatic(pjoint)->SetLimits(static_cast<float>(g), static_cast<float>(g));
    pjoint->setJointTranslation(g);
}

bool Graffiti::closeLoop(double x1, double y1, double x2, double y2) {
    if (edges.size() < 2) {
        return false;
    }
    b2RayCastInput ray;
    ray.p1.Set(static_cast<float>(x1), static_cast<float>(y1));
    ray.p2.Set(static_cast<float>(x2), static_cast<float>(y2));
    ray.maxFraction = 1;
    // The newest edge is skipped because it ends where this segment starts and would count as a
    // crossing. The search runs backwards, so the most recent crossing gives the loop. With five
    // edges and a hit on index 1, the points are the segment's start, then the ends of edges 4, 3,
    // 2 and 1.
    for (std::size_t i = edges.size() - 1; i-- > 0;) {
        b2RayCastOutput out;
        if (!edges[i]->raw()->RayCast(&out, ray, 0)) {
            continue;
        }
        poly.clear();
        poly.push_back(x1);
        poly.push_back(y1);
        for (std::size_t j = edges.size(); j-- > i;) {
            const b2Vec2 end = edgeEnd(edges[j]);
            poly.push_back(end.x);
            poly.push_back(end.y);
        }
        std::vector<Value>& items = m_points->items();
        items.clear();
        for (double v : poly) {
            items.emplace_back(v);
        }
        lvl->event("polygonRequest", m_points);
        clear();
        return true;
    }
    return false;
}

void Graffiti::update(double) {
    if (broken()) {
        return;
    }
    scratch.setLevel(*lvl, 0);
    const double r = std::min(length / maxlength, 1.0);
    if (r >= 1) {
        clear();
        playSound(*lvl, "error");
        return;
    }
    gauge(r);
    const std::optional<Point> at = getTouch();
    if (!at) {
        // While nothing is held, the pen still follows the mouse. Clearing on each such update
        // keeps the start point on the pen, so a new touch draws no line from an old place.
        const auto& pointer = lvl->game().services.pointer;
        static const Value kMouse("mouse");
        if (pointer && lvl->view) {
            if (const auto window = pointer(kMouse)) {
                const auto p = lvl->view->screenToScene(window->first, window->second);
                mjoint->setTarget(p.x, p.y);
            }
        }
        clear();
        return;
    }
    mjoint->setTarget(at->x, at->y);
    scratch.setPosition(at->x / 3, 1, 0);
    // Height sets the pitch: y = -2 gives 0.25 and y = 2 gives 0.5.
    scratch.setPitch(((at->y / 2 + 1) / 2) * 0.25 + 0.25);

    const b2Vec2 p = pen->raw()->GetPosition();
    const double x1 = ox, y1 = oy;
    const double x2 = p.x, y2 = p.y;
    const double d = std::hypot(x2 - x1, y2 - y1);
    // `ox` and `oy` stay put here, so slow movement adds up over several updates until it is long
    // enough for an edge.
    if (d < kMinStep) {
        return;
    }
    scratch.setLevel(*lvl, 1);
    length += d;
    // When this closes a loop it has emptied `edges`, so the segment below becomes the first edge
    // of a new stroke and the ink effect marks its start.
    closeLoop(x1, y1, x2, y2);

    b2d::FixturePtr edge = body->newEdge(x1, y1, x2, y2);
    edge->setFilter(kCategory, kMask, 0);
    if (edges.empty()) {
        const auto ink = lvl->fx.find("ink");
        if (ink != lvl->fx.end() && ink->second) {
            ink->second->insert(x1, y1, 0, 0);
        }
    }
    edges.push_back(std::move(edge));
    ox = x2;
    oy = y2;
}

} // namespace marbellow::obj
