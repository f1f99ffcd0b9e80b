#pragma once

// The scene graph's base class. One scene unit is one metre; positions are in the parent's frame
// with y down (a world point (x, y) at angle a is drawn by a node at (x, -y) with rotation -a).
// Nodes are shared: a layer holds its children, owners hold the nodes they move.

#include "platform/graphics/transform.hpp"
#include "utils/pure/value.hpp"

#include <memory>
#include <optional>

namespace platform {
class Renderer;
}

namespace marbellow::scene {

class Layer;
class Node;
using NodePtr = std::shared_ptr<Node>;
using platform::Vec2;

struct Pose {
    double x, y, r;
};

class Node : public std::enable_shared_from_this<Node> {
  public:
    Node(double x, double y);
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Leaves the parent; the node is not used afterwards.
    virtual void destroy();
    // Bare nodes draw nothing.
    virtual void draw(platform::Renderer&) {}

    Node& getRoot();
    Layer* parent() const { return m_parent; }
    // Leaves the present parent, then goes on top of `layer`.
    void setParent(Layer& layer);
    // 1 = drawn first; none when detached.
    std::optional<std::size_t> getIndex() const;
    void setIndex(std::size_t i);

    Vec2 getPosition() const { return {m_x, m_y}; }
    void setPosition(double x, double y);
    // Moves the stored position by (dx, dy) but the drawing by the offset taken in the node's
    // own turned and scaled frame, until the next set operation rebuilds the transform.
    void changePosition(double dx, double dy);
    double getRotation() const { return m_r; }
    void setRotation(double r);
    void changeRotation(double dr);
    Vec2 getScale() const { return {m_sx, m_sy}; }
    void setScale(double sx, double sy);
    Pose getTransform() const { return {m_x, m_y, m_r}; }
    void setTransform(double x, double y, double r);
    // What drawing applies: translate(x, y) · rotate(r) · scale(sx, sy), plus appended steps.
    const platform::Transform& transform() const { return m_transform; }

    bool getVisible() const { return m_visible; }
    // Shown only for exactly true; false, nil, numbers and texts hide.
    void setVisible(const Value& on) { m_visible = isTrue(on); }

    // Conversions; the scale divides here (the way a view's zoom maps pixels to units).
    Vec2 parentToLocal(double x, double y) const;
    Vec2 localToParent(double x, double y) const;
    virtual Vec2 sceneToLocal(double x, double y) const;
    virtual Vec2 localToScene(double x, double y) const;
    // Through the root view; none when the root is not a view.
    std::optional<Vec2> screenToLocal(double px, double py);
    std::optional<Vec2> localToScreen(double x, double y);

  protected:
    // Setting the values the transform was built from leaves it as it is, unless a change
    // operation appended steps to it since.
    void rebuild();

    double m_x, m_y, m_r = 0, m_sx = 1, m_sy = 1;
    platform::Transform m_transform;
    bool m_stepsAppended = false;
    bool m_visible = true;

  private:
    friend class Layer;
    Layer* m_parent = nullptr;
};

} // namespace marbellow::scene
