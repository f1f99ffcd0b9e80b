#include "core/visuals/vector_mesh.hpp"

#include "utils/pure/value.hpp"

namespace marbellow {

std::optional<std::vector<platform::Vec2>> vectorMeshPoints(const Table& file) {
    const double* w = file.get("width").number();
    const double* h = file.get("height").number();
    const auto& items = file.items();
    if (w == nullptr || h == nullptr || items.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<platform::Vec2> points;
    points.reserve(items.size() / 2);
    for (std::size_t i = 0; i < items.size(); i += 2) {
        const double* x = items[i].number();
        const double* y = items[i + 1].number();
        if (x == nullptr || y == nullptr) {
            return std::nullopt;
        }
        points.push_back({*x - *w / 2, *h / 2 - *y});
    }
    return points;
}

std::optional<MeshRecord> readVectorMesh(const Table& file) {
    auto points = vectorMeshPoints(file);
    if (!points) {
        return std::nullopt;
    }
    MeshRecord record;
    record.width = file.get("width").asNumber();
    record.height = file.get("height").asNumber();
    record.mesh = std::make_shared<platform::Mesh>(
        platform::Mesh::fromPositions(*points, platform::MeshMode::triangles));
    return record;
}

} // namespace marbellow
