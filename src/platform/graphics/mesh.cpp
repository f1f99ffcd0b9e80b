#include "platform/graphics/mesh.hpp"

#include "platform/graphics/renderer.hpp"
#include "platform/graphics/texture.hpp"

namespace platform {
namespace {

GpuVertex pack(const Vertex& v) {
    return {v.x, v.y, v.u, v.v, packColor(v.color)};
}

} // namespace

Mesh::Mesh(std::span<const Vertex> vertices, MeshMode mode) {
    std::size_t n = vertices.size();
    switch (mode) {
    case MeshMode::triangles:
        m_vertices.reserve(n - n % 3);
        for (std::size_t i = 0; i + 2 < n; i += 3) {
            for (std::size_t k = 0; k < 3; ++k) {
                m_vertices.push_back(pack(vertices[i + k]));
            }
        }
        break;
    case MeshMode::fan:
        m_vertices.reserve(n > 2 ? (n - 2) * 3 : 0);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            m_vertices.push_back(pack(vertices[0]));
            m_vertices.push_back(pack(vertices[i]));
            m_vertices.push_back(pack(vertices[i + 1]));
        }
        break;
    case MeshMode::strip:
        m_vertices.reserve(n > 2 ? (n - 2) * 3 : 0);
        for (std::size_t i = 0; i + 2 < n; ++i) {
            // Every other triangle turns the other way; keep one winding.
            bool odd = i % 2 == 1;
            m_vertices.push_back(pack(vertices[odd ? i + 1 : i]));
            m_vertices.push_back(pack(vertices[odd ? i : i + 1]));
            m_vertices.push_back(pack(vertices[i + 2]));
        }
        break;
    }
}

Mesh Mesh::fromPositions(std::span<const Vec2> points, MeshMode mode) {
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (const Vec2& p : points) {
        vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), 0, 0, Color{}});
    }
    return Mesh(vertices, mode);
}

void Mesh::drawOn(Renderer& renderer, const Transform& placement) const {
    renderer.drawVertices(m_texture ? m_texture->glName() : 0, m_vertices, placement);
}

} // namespace platform
