/*
 * Draws one shared drawable under the sprite's transform and then its placement matrix, or hands
 * the whole draw to a custom function. The `setGraphic` functions replace drawable, quad and
 * placement together, so nothing of an earlier graphic stays behind; colour, blend mode and shader
 * are kept apart and outlast such a change.
 */
#include "utils/host/scene/sprite.hpp"

#include "platform/graphics/renderer.hpp"
#include "platform/graphics/texture.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::scene {

void Sprite::setGraphic() {
    m_img.reset();
    m_quad.reset();
    m_graphic = platform::Transform{};
}

void Sprite::setGraphic(DrawablePtr drawable, const platform::Placement& placement) {
    m_img = std::move(drawable);
    m_quad.reset();
    m_graphic = placement.matrix();
}

void Sprite::setGraphic(DrawablePtr drawable, const platform::Quad& quad,
                        const platform::Placement& placement) {
    // A null drawable fails the cast as well. The test comes before any assignment, so a throw
    // leaves the old graphic in place.
    if (!dynamic_cast<const platform::Texture*>(drawable.get())) {
        throw GameError("a quad needs an image or a canvas");
    }
    m_img = std::move(drawable);
    m_quad = quad;
    m_graphic = placement.matrix();
}

void Sprite::setColor(double r, double g, double b) {
    // Written through the shared record, so every sprite that uses it changes colour.
    m_color->r = static_cast<float>(r);
    m_color->g = static_cast<float>(g);
    m_color->b = static_cast<float>(b);
}

void Sprite::setColorRGB(double r, double g, double b) {
    setColor(r / 255, g / 255, b / 255);
}

void Sprite::getColorRGB(double& r, double& g, double& b) const {
    r = m_color->r * 255.0;
    g = m_color->g * 255.0;
    b = m_color->b * 255.0;
}

void Sprite::draw(platform::Renderer& renderer) {
    // The own draw is called even for a hidden sprite or one at alpha 0; those tests are in
    // `drawStandard`.
    if (m_ownDraw) {
        m_ownDraw(*this, renderer);
        return;
    }
    drawStandard(renderer);
}

void Sprite::drawStandard(platform::Renderer& renderer) {
    // Drawn at no alpha the default effect leaves every pixel as it is; a shader may not.
    if (!m_visible || !m_img || (m_color->a <= 0 && !m_shader)) {
        return;
    }
    renderer.setColor(*m_color);
    renderer.setBlendMode(m_mode);
    renderer.push();
    renderer.applyTransform(m_transform);
    if (m_shader) {
        renderer.setShader(m_shader.get());
    }
    if (m_quad) {
        // The unchecked cast holds because `setGraphic` stores a quad only after finding a
        // texture.
        renderer.draw(static_cast<const platform::Texture&>(*m_img), *m_quad, m_graphic);
    } else {
        renderer.draw(*m_img, m_graphic);
    }
    if (m_shader) {
        // Reset so that later draws do not get this shader.
        renderer.setShader(nullptr);
    }
    renderer.pop();
}

void Sprite::destroy() {
    setGraphic();
    m_shader.reset();
    m_ownDraw = nullptr;
    // Comes last, since leaving the parent may end the sprite's life.
    Node::destroy();
}

} // namespace marbellow::scene
