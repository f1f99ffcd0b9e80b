#pragma once

#include "platform/graphics/types.hpp"
#include "utils/host/scene/layer.hpp"

namespace marbellow::scene {

// The root of a scene, drawn into a rectangle of the window (the viewport, window pixels)
// through a camera. The node position is the camera (the scene point at the viewport's centre,
// y up), the node scale the zoom in pixels per scene unit; the view's own visibility and node
// transform take no part in its drawing.
class View : public Layer {
  public:
    View(double vx, double vy, double vw, double vh);

    // Camera and zoom stay, so the amount of scene shown follows the rectangle.
    void setBounds(double vx, double vy, double vw, double vh);
    // New bounds that show the same scene rectangle as before (the zoom follows the bounds).
    void setBoundsKeepingScene(double vx, double vy, double vw, double vh);
    platform::PixelRect getBounds() const;
    Vec2 getDimensions() const { return {m_vw, m_vh}; }
    // The camera moves to (x, y); with w and h the zoom shows exactly w by h units.
    void setScene(double x, double y);
    void setScene(double x, double y, double w, double h);
    struct SceneRect {
        double x, y, w, h;
    };
    SceneRect getScene() const;

    // Window pixels to a scene point with y up, and back.
    Vec2 screenToScene(double px, double py) const;
    Vec2 sceneToScreen(double x, double y) const;
    // A view ends the chain of its nodes' conversions.
    Vec2 localToScene(double x, double y) const override { return {x, y}; }
    Vec2 sceneToLocal(double x, double y) const override { return {x, y}; }

    void setBackground(double r, double g, double b);
    platform::Color getBackground() const { return m_background; }
    void setBackgroundRGB(double r, double g, double b);

    void draw(platform::Renderer& renderer) override;

  private:
    double m_vx, m_vy, m_vw, m_vh, m_cx, m_cy;
    platform::Color m_background{0, 0, 0, 1};
};

using ViewPtr = std::shared_ptr<View>;

} // namespace marbellow::scene
