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
//
// A mesh of curves may also carry coarser versions of itself, each with the largest gap, in mesh
// units, between its outline and the true one. A draw takes the coarsest version whose gap, as
// drawn, is at most `kUnseenGap` target pixels, so a mesh drawn small sends fewer triangles.
class Mesh : public Drawable {
  public:
    static constexpr double kUnseenGap = 0.25; // target pixels

    explicit Mesh(std::span<const Vertex> vertices, MeshMode mode = MeshMode::triangles);
    // Positions only, white vertices: filled with the colour it is drawn in.
    static Mesh fromPositions(std::span<const Vec2> points, MeshMode mode = MeshMode::triangles);

    // The texture is not owned and must outlive the mesh's draws.
    void setTexture(const Texture* texture) { m_texture = texture; }
    std::size_t triangleCount() const { return m_finest.indices.size() / 3; }

    // Adds a coarser version, its largest gap `tolerance` mesh units; versions are added from
    // the finest to the coarsest.
    void addCoarser(double tolerance, Mesh coarser);
    // The triangles a draw sends when the mesh is drawn `scale` target pixels to the unit.
    std::size_t trianglesDrawnAt(double scale) const { return versionAt(scale).indices.size() / 3; }

  protected:
    void drawOn(Renderer& renderer, const Transform& placement) const override;

  private:
    struct Version {
        double tolerance = 0;
        std::vector<GpuVertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    const Version& versionAt(double scale) const;

    Version m_finest;
    std::vector<Version> m_coarser; // ever coarser
    const Texture* m_texture = nullptr;
};

} // namespace platform
