#pragma once

#include "utils/host/scene/node.hpp"

#include <functional>
#include <vector>

namespace marbellow::scene {

class Sprite;
using LayerPtr = std::shared_ptr<Layer>;
using SpritePtr = std::shared_ptr<Sprite>;

// A node with an ordered list of children, drawn first to last in the layer's transform, so a
// later child covers an earlier one. Places are 1-based.
class Layer : public Node {
  public:
    using Node::Node;

    // Made at (x, y) and put on top of this layer.
    SpritePtr newSprite(double x, double y);
    LayerPtr newLayer(double x, double y);

    // Leaves its present parent, then goes on top (a child of this layer moves to the top).
    void insertChild(const NodePtr& node);
    // The first place holding the node goes; a node that is not a child is ignored.
    void removeChild(Node& node);
    NodePtr getChild(std::size_t i) const;
    std::size_t size() const { return m_children.size(); }
    std::optional<std::size_t> getChildIndex(const Node& node) const;
    // Nothing for a non-child, its present place, or i outside 1 to the number of children.
    void setChildIndex(Node& node, std::size_t i);
    void sort(const std::function<bool(const Node&, const Node&)>& before);
    // Detaches every child, last to first, without destroying them.
    void clear();

    void drawList(platform::Renderer& renderer);
    void draw(platform::Renderer& renderer) override;
    // Destroys the whole subtree, then leaves the parent.
    void destroy() override;

  private:
    std::vector<NodePtr> m_children;
};

} // namespace marbellow::scene
