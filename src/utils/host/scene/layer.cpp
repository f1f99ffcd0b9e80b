/*
 * Keeps an ordered child list and draws it under the layer's own transform. Each link has two
 * sides, the shared pointer in `m_children` and the plain `m_parent` pointer in the child, and the
 * functions here change both together. New children come in through `insertChild`, which takes
 * them from their old parent first, so a node sits in one list at a time.
 */
#include "utils/host/scene/layer.hpp"

#include "platform/graphics/renderer.hpp"
#include "utils/host/scene/sprite.hpp"

#include <algorithm>

namespace marbellow::scene {

SpritePtr Layer::newSprite(double x, double y) {
    auto sprite = std::make_shared<Sprite>(x, y);
    insertChild(sprite);
    return sprite;
}

LayerPtr Layer::newLayer(double x, double y) {
    auto layer = std::make_shared<Layer>(x, y);
    insertChild(layer);
    return layer;
}

void Layer::insertChild(const NodePtr& node) {
    // The argument may refer to the very slot that `removeChild` erases, so a copy holds the node
    // through the move.
    NodePtr keep = node;
    if (keep->m_parent) {
        keep->m_parent->removeChild(*keep);
    }
    m_children.push_back(keep);
    keep->m_parent = this;
}

void Layer::removeChild(Node& node) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [&node](const NodePtr& c) { return c.get() == &node; });
    if (it == m_children.end()) {
        return;
    }
    // Cleared first, since the erase may end the node's life.
    node.m_parent = nullptr;
    m_children.erase(it);
}

NodePtr Layer::getChild(std::size_t i) const {
    return i >= 1 && i <= m_children.size() ? m_children[i - 1] : nullptr;
}

std::optional<std::size_t> Layer::getChildIndex(const Node& node) const {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == &node) {
            return i + 1;
        }
    }
    return std::nullopt;
}

void Layer::setChildIndex(Node& node, std::size_t i) {
    const auto at = getChildIndex(node);
    if (!at || *at == i || i < 1 || i > m_children.size()) {
        return;
    }
    // `i` is the place after the move: with A, B, C, D, moving A to 3 first leaves B, C, D, and
    // inserting at index 2 gives B, C, A, D.
    NodePtr keep = m_children[*at - 1];
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(*at - 1));
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(i - 1), keep);
}

void Layer::sort(const std::function<bool(const Node&, const Node&)>& before) {
    // Stable, so children that compare equal keep their drawing order.
    std::stable_sort(m_children.begin(), m_children.end(),
                     [&before](const NodePtr& a, const NodePtr& b) { return before(*a, *b); });
}

void Layer::clear() {
    while (!m_children.empty()) {
        m_children.back()->m_parent = nullptr;
        m_children.pop_back();
    }
}

void Layer::drawList(platform::Renderer& renderer) {
    // Indexing, not iterators: an own draw may add to the list it is drawn from.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->draw(renderer);
    }
}

void Layer::draw(platform::Renderer& renderer) {
    if (!m_visible) {
        return;
    }
    renderer.push();
    renderer.applyTransform(m_transform);
    drawList(renderer);
    renderer.pop();
}

void Layer::destroy() {
    // The list is taken over first and each child's parent is cleared, so that a child's `destroy`
    // does not call `removeChild` on this layer during the loop.
    std::vector<NodePtr> children = std::move(m_children);
    m_children.clear();
    for (const NodePtr& child : children) {
        child->m_parent = nullptr;
        child->destroy();
    }
    Node::destroy();
}

} // namespace marbellow::scene
