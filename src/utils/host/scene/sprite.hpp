#pragma once

#include "platform/graphics/drawable.hpp"
#include "platform/graphics/transform.hpp"
#include "platform/graphics/types.hpp"
#include "utils/host/scene/node.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Shader;
}

namespace marbellow::scene {

// A node that draws one drawable (image, mesh, text, canvas) with its own placement, colour,
// blend mode and, optionally, a sub-rectangle of an image and a shader. The drawable and the
// colour record are shared: many sprites may show one image and use one colour record.
class Sprite : public Node {
  public:
    using Node::Node;
    using DrawablePtr = std::shared_ptr<const platform::Drawable>;
    using ColorPtr = std::shared_ptr<platform::Color>;
    // Replaces the standard draw: runs in the layer's frame (the sprite's transform is not
    // applied) and must leave the renderer's transform as it found it.
    using OwnDraw = std::function<void(Sprite&, platform::Renderer&)>;

    // No arguments: nothing to draw, identity placement.
    void setGraphic();
    void setGraphic(DrawablePtr drawable, const platform::Placement& placement = {});
    // A quad needs a texture (an image or a canvas).
    void setGraphic(DrawablePtr drawable, const platform::Quad& quad,
                    const platform::Placement& placement = {});
    const DrawablePtr& getGraphic() const { return m_img; }
    const std::optional<platform::Quad>& getQuad() const { return m_quad; }
    const platform::Transform& graphic() const { return m_graphic; }

    void setMode(platform::BlendMode mode) { m_mode = mode; }
    platform::BlendMode getMode() const { return m_mode; }
    // Colour 0 to 1; alpha untouched. The RGB forms take and give 0 to 255.
    void setColor(double r, double g, double b);
    platform::Color getColor() const { return *m_color; }
    void setColorRGB(double r, double g, double b);
    void getColorRGB(double& r, double& g, double& b) const;
    double getAlpha() const { return m_color->a; }
    void setAlpha(double a) { m_color->a = static_cast<float>(a); }
    // The colour record itself, for sharing one among sprites.
    const ColorPtr& colorRecord() const { return m_color; }
    void setColorRecord(ColorPtr color) { m_color = std::move(color); }
    void setShader(std::shared_ptr<platform::Shader> shader) { m_shader = std::move(shader); }
    void setOwnDraw(OwnDraw draw) { m_ownDraw = std::move(draw); }

    void draw(platform::Renderer& renderer) override;
    void destroy() override;

  private:
    void drawStandard(platform::Renderer& renderer);

    platform::Transform m_graphic;
    ColorPtr m_color = std::make_shared<platform::Color>();
    platform::BlendMode m_mode = platform::BlendMode::alpha;
    DrawablePtr m_img;
    std::optional<platform::Quad> m_quad;
    std::shared_ptr<platform::Shader> m_shader;
    OwnDraw m_ownDraw;
};

} // namespace marbellow::scene
