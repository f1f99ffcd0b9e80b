#pragma once

#include "platform/graphics/drawable.hpp"
#include "platform/graphics/types.hpp"
#include "platform/graphics/vertex.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Texture;

// A vertex of a mesh: position in mesh units, texture coordinates 0..1, colour (multiplied with
// the colour it is drawn in).
struct Vertex {
    float x = 0, y = 0, u = 0, v = 0;
    Color color{};
};

enum class MeshMode { triangles, fan, strip };

// A static triangle mesh, kept as its distinct vertices and a triangle list of indices into them.
// Without a texture it is filled with its vertex colours times the drawing colour.
class Mesh : public Drawable {
  public:
    explicit Mesh(std::span<const Vertex> vertices, MeshMode mode = MeshMode::triangles);
    // Positions only, white vertices: filled with the colour it is drawn in.
    static Mesh fromPositions(std::span<const Vec2> points, MeshMode mode = MeshMode::triangles);

    // The texture is not owned and must outlive the mesh's draws.
    void setTexture(const Texture* texture) { m_texture = texture; }
    std::size_t triangleCount() const { return m_indices.size() / 3; }

  protected:
    void drawOn(Renderer& renderer, const Transform& placement) const override;

  private:
    std::vector<GpuVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    const Texture* m_texture = nullptr;
};

} // namespace platform
