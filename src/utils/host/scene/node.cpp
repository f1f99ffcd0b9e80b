/*
 * Holds a node's position, rotation and scale twice: as plain numbers and as the transform that
 * drawing applies. The set functions store numbers and rebuild the transform from them, while the
 * change functions adjust the numbers and append a step to the transform, so the two can differ
 * until the next rebuild. The conversions work from the numbers alone and climb the parent chain
 * to the root, where a view links scene and screen.
 */
#include "utils/host/scene/node.hpp"

#include "utils/host/scene/layer.hpp"
#include "utils/host/scene/view.hpp"

#include <cmath>

namespace marbellow::scene {

namespace {

Vec2 turn(double x, double y, double r) {
    const double c = std::cos(r);
    const double s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
}

} // namespace

Node::Node(double x, double y) : m_x(x), m_y(y) {
    rebuild();
}

void Node::rebuild() {
    m_transform = platform::Transform::translation(m_x, m_y);
    m_transform.rotate(m_r).scale(m_sx, m_sy);
    m_stepsAppended = false;
}

void Node::destroy() {
    if (m_parent) {
        m_parent->removeChild(*this);
    }
}

Node& Node::getRoot() {
    Node* n = this;
    while (n->m_parent) {
        n = n->m_parent;
    }
    return *n;
}

void Node::setParent(Layer& layer) {
    if (m_parent) {
        m_parent->removeChild(*this);
    }
    layer.insertChild(shared_from_this());
}

std::optional<std::size_t> Node::getIndex() const {
    return m_parent ? m_parent->getChildIndex(*this) : std::nullopt;
}

void Node::setIndex(std::size_t i) {
    if (m_parent) {
        m_parent->setChildIndex(*this, i);
    }
}

void Node::setPosition(double x, double y) {
    // Equal numbers are not enough to return: after a change step the transform no longer comes
    // from them alone, so setting the same values must still rebuild it.
    if (x == m_x && y == m_y && !m_stepsAppended) {
        return;
    }
    m_x = x;
    m_y = y;
    rebuild();
}

void Node::changePosition(double dx, double dy) {
    m_x += dx;
    m_y += dy;
    // Appended after rotation and scale: at a quarter turn and scale 1, (1, 0) adds 1 to `m_x` but
    // shifts the drawing by (0, 1).
    m_transform.translate(dx, dy);
    m_stepsAppended = true;
}

void Node::setRotation(double r) {
    if (r == m_r && !m_stepsAppended) {
        return;
    }
    m_r = r;
    rebuild();
}

void Node::changeRotation(double dr) {
    m_r += dr;
    m_transform.rotate(dr);
    m_stepsAppended = true;
}

void Node::setScale(double sx, double sy) {
    if (sx == m_sx && sy == m_sy && !m_stepsAppended) {
        return;
    }
    m_sx = sx;
    m_sy = sy;
    rebuild();
}

void Node::setTransform(double x, double y, double r) {
    if (x == m_x && y == m_y && r == m_r && !m_stepsAppended) {
        return;
    }
    m_x = x;
    m_y = y;
    m_r = r;
    rebuild();
}

Vec2 Node::localToParent(double x, double y) const {
    // Undoes `parentToLocal`; the scale must not be zero. At x 10, scale 2 and no rotation, local
    // 4 gives 4 / 2 + 10 = 12, and back (12 - 10) * 2 = 4.
    const Vec2 t = turn(x, y, m_r);
    return {t.x / m_sx + m_x, t.y / m_sy + m_y};
}

Vec2 Node::parentToLocal(double x, double y) const {
    return turn((x - m_x) * m_sx, (y - m_y) * m_sy, -m_r);
}

Vec2 Node::localToScene(double x, double y) const {
    const Vec2 p = localToParent(x, y);
    return m_parent ? m_parent->localToScene(p.x, p.y) : p;
}

Vec2 Node::sceneToLocal(double x, double y) const {
    // The outermost frame is undone first, the reverse of the order in `localToScene`.
    const Vec2 p = m_parent ? m_parent->sceneToLocal(x, y) : Vec2{x, y};
    return parentToLocal(p.x, p.y);
}

std::optional<Vec2> Node::screenToLocal(double px, double py) {
    // A detached node is its own root, so it gets no result unless it is a view itself.
    const auto* view = dynamic_cast<const View*>(&getRoot());
    if (!view) {
        return std::nullopt;
    }
    const Vec2 s = view->screenToScene(px, py);
    return sceneToLocal(s.x, s.y);
}

std::optional<Vec2> Node::localToScreen(double x, double y) {
    const auto* view = dynamic_cast<const View*>(&getRoot());
    if (!view) {
        return std::nullopt;
    }
    const Vec2 s = localToScene(x, y);
    return view->sceneToScreen(s.x, s.y);
}

} // namespace marbellow::scene
