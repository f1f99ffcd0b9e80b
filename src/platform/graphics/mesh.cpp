/*
 * Turns a list of vertices in any of three layouts into an indexed triangle list without repeated
 * vertices, and picks the level of detail at each draw. The constructor does the conversion once;
 * `drawOn` then only combines transforms, chooses a version by the resulting scale and passes its
 * arrays to the renderer.
 */
#include "platform/graphics/mesh.hpp"

#include "platform/graphics/renderer.hpp"
#include "platform/graphics/texture.hpp"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

GpuVertex pack(const Vertex& v) {
    return {v.x, v.y, v.u, v.v, packColor(v.color)};
}

// The corners of the mesh's triangles in order, three to a triangle.
std::vector<std::size_t> corners(std::size_t n, MeshMode mode) {
    std::vector<std::size_t> out;
    switch (mode) {
    case MeshMode::triangles:
        for (std::size_t i = 0; i + 2 < n; i += 3) {
            out.insert(out.end(), {i, i + 1, i + 2});
        }
        break;
    case MeshMode::fan:
        for (std::size_t i = 1; i + 1 < n; ++i) {
            out.insert(out.end(), {0, i, i + 1});
        }
        break;
    case MeshMode::strip:
        for (std::size_t i = 0; i + 2 < n; ++i) {
            // Every other triangle turns the other way; keep one winding.
            bool odd = i % 2 == 1;
            // Four strip vertices give 0, 1, 2 and then 2, 1, 3.
            out.insert(out.end(), {odd ? i + 1 : i, odd ? i : i + 1, i + 2});
        }
        break;
    }
    return out;
}

// Vertices equal in every byte are one vertex.
std::string_view bytesOf(const GpuVertex& v) {
    return {reinterpret_cast<const char*>(&v), sizeof v};
}

} // namespace

Mesh::Mesh(std::span<const Vertex> vertices, MeshMode mode) {
    std::vector<std::size_t> order = corners(vertices.size(), mode);
    std::vector<GpuVertex> packed;
    packed.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        packed.push_back(pack(v));
    }
    // The keys are views into `packed`, so it is filled completely beforehand and must not change
    // while the map is in use.
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    numbers.reserve(packed.size());
    m_finest.indices.reserve(order.size());
    for (std::size_t corner : order) {
        // A new vertex gets the number it is about to have in `m_finest.vertices`; a known one
        // keeps its first. Two triangles forming a square from six listed vertices end as four
        // vertices and six indices.
        auto [at, added] = numbers.try_emplace(
            bytesOf(packed[corner]), static_cast<std::uint32_t>(m_finest.vertices.size()));
        if (added) {
            m_finest.vertices.push_back(packed[corner]);
        }
        m_finest.indices.push_back(at->second);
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

// Takes only the finest version of `coarser`; its texture and any coarser versions of its own are
// not carried over.
void Mesh::addCoarser(double tolerance, Mesh coarser) {
    m_coarser.push_back(
        {tolerance, std::move(coarser.m_finest.vertices), std::move(coarser.m_finest.indices)});
}

const Mesh::Version& Mesh::versionAt(double scale) const {
    // Searching from the back finds the coarsest fit first, which relies on the order of adding.
    // With gaps 0.1 and 0.5, scale 1 picks 0.1, as 0.5 exceeds 0.25; scale 0.5 picks 0.5, and
    // scale 4 falls through to the finest.
    for (auto it = m_coarser.rbegin(); it != m_coarser.rend(); ++it) {
        if (it->tolerance * scale <= kUnseenGap) {
            return *it;
        }
    }
    return m_finest;
}

void Mesh::drawOn(Renderer& renderer, const Transform& placement) const {
    const Transform transform = renderer.transform() * placement;
    // The scale includes the renderer's own transform, so zooming the whole scene also changes the
    // version chosen.
    const Version& version = m_coarser.empty() ? m_finest : versionAt(largestStretch(transform));
    renderer.drawVertices(m_texture ? m_texture->glName() : 0, version.vertices, version.indices,
                          transform);
}

} // namespace platform
