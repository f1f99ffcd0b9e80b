/*
 * Maps between window pixels, with y growing down, and scene units, with y growing up, around the
 * middle of a rectangle. The bounds hold the pixel side, while the inherited position and scale
 * serve as camera and zoom. Conversions and drawing both rely on the cached centre, which
 * setBounds keeps in step with the rectangle.
 */
#include "utils/host/scene/view.hpp"

#include "platform/graphics/renderer.hpp"
#include "utils/pure/profile.hpp"

#include <cmath>

namespace marbellow::scene {

View::View(double vx, double vy, double vw, double vh) : Layer(0, 0) {
    setBounds(vx, vy, vw, vh);
}

void View::setBounds(double vx, double vy, double vw, double vh) {
    m_vx = vx;
    m_vy = vy;
    m_vw = vw;
    m_vh = vh;
    m_cx = vx + vw / 2;
    m_cy = vy + vh / 2;
}

void View::setBoundsKeepingScene(double vx, double vy, double vw, double vh) {
    // Read the scene before setBounds, because getScene derives its size from the old bounds and
    // zoom. A width of 800 pixels at zoom 2 shows 400 units; after widening to 1200, setScene
    // makes the zoom 3.
    const SceneRect scene = getScene();
    setBounds(vx, vy, vw, vh);
    setScene(scene.x, scene.y, scene.w, scene.h);
}

platform::PixelRect View::getBounds() const {
    return {static_cast<int>(std::lround(m_vx)), static_cast<int>(std::lround(m_vy)),
            static_cast<int>(std::lround(m_vw)), static_cast<int>(std::lround(m_vh))};
}

void View::setScene(double x, double y) {
    setPosition(x, y);
}

void View::setScene(double x, double y, double w, double h) {
    setPosition(x, y);
    setScale(m_vw / w, m_vh / h);
}

View::SceneRect View::getScene() const {
    return {m_x, m_y, m_vw / m_sx, m_vh / m_sy};
}

Vec2 View::screenToScene(double px, double py) const {
    return localToParent(px - m_cx, -(py - m_cy));
}

Vec2 View::sceneToScreen(double x, double y) const {
    const Vec2 p = parentToLocal(x, y);
    return {p.x + m_cx, -p.y + m_cy};
}

void View::setBackground(double r, double g, double b) {
    m_background = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1};
}

void View::setBackgroundRGB(double r, double g, double b) {
    setBackground(r / 255, g / 255, b / 255);
}

void View::draw(platform::Renderer& renderer) {
    MARBELLOW_PROFILE();
    renderer.setScissor(getBounds());
    renderer.clear({m_background.r, m_background.g, m_background.b, 1});
    renderer.setBlendMode(platform::BlendMode::alpha);
    renderer.origin();
    renderer.push();
    renderer.translate(m_cx, m_cy);
    renderer.scale(m_sx, m_sy);
    renderer.rotate(m_r);
    // Scene y is flipped against pixel y, so bringing the camera point to the origin takes -x but
    // +y.
    renderer.translate(-m_x, m_y);
    drawList(renderer);
    renderer.pop();
    renderer.clearScissor();
}

} // namespace marbellow::scene
