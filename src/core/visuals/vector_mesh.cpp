/*
 * Turns a parsed table of flat coordinates into a triangle mesh centred on its box, and yields
 * nothing as soon as a value is malformed. `readVectorMesh` converts the main points first, then
 * has `addCoarser` attach the simpler versions to the same mesh. All versions are converted with
 * the main table's width and height, so they line up when one replaces another.
 */
#include "core/visuals/vector_mesh.hpp"

#include "utils/pure/value.hpp"

namespace marbellow {

namespace {

// The flat coordinates of a list, turned into the mesh's frame of a box w by h.
std::optional<std::vector<platform::Vec2>> pointsOf(const Table& list, double w, double h) {
    const auto& items = list.items();
    if (items.size() % 2 != 0) {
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
        // Moves the origin to the middle and flips y: in a box of 100 by 40, the bottom left
        // corner (0, 0) becomes (-50, 20).
        points.push_back({*x - w / 2, h / 2 - *y});
    }
    return points;
}

platform::Mesh triangleList(const std::vector<platform::Vec2>& points) {
    return platform::Mesh::fromPositions(points, platform::MeshMode::triangles);
}

// Adds the file's coarser versions to the mesh; false when one is malformed or not coarser than
// the one before it.
bool addCoarser(const Table& file, platform::Mesh& mesh, double w, double h) {
    const Value& coarser = file.get("coarser");
    if (coarser.isNil()) {
        return true;
    }
    if (!coarser.isTable()) {
        return false;
    }
    // Starting from 0 forces the first tolerance to be positive. Tolerances 0.5 then 2 pass, while
    // 2 then 2 fail; the negated comparison below also refuses NaN.
    double last = 0;
    for (const Value& version : coarser.asTable().items()) {
        const Table* list = version.isTable() ? &version.asTable() : nullptr;
        const double* tolerance = list ? list->get("tolerance").number() : nullptr;
        auto points = list ? pointsOf(*list, w, h) : std::nullopt;
        if (tolerance == nullptr || !(*tolerance > last) || !points) {
            return false;
        }
        mesh.addCoarser(*tolerance, triangleList(*points));
        last = *tolerance;
    }
    return true;
}

} // namespace

std::optional<std::vector<platform::Vec2>> vectorMeshPoints(const Table& file) {
    const double* w = file.get("width").number();
    const double* h = file.get("height").number();
    if (w == nullptr || h == nullptr) {
        return std::nullopt;
    }
    return pointsOf(file, *w, *h);
}

std::optional<MeshRecord> readVectorMesh(const Table& file) {
    auto points = vectorMeshPoints(file);
    if (!points) {
        return std::nullopt;
    }
    MeshRecord record;
    // Both reads are known to be numbers here, because `vectorMeshPoints` would have returned
    // nothing otherwise.
    record.width = file.get("width").asNumber();
    record.height = file.get("height").asNumber();
    auto mesh = std::make_shared<platform::Mesh>(triangleList(*points));
    // A failure may come after some versions were added, but the half-filled mesh is local and is
    // dropped with the record.
    if (!addCoarser(file, *mesh, record.width, record.height)) {
        return std::nullopt;
    }
    record.mesh = std::move(mesh);
    return record;
}

} // namespace marbellow
