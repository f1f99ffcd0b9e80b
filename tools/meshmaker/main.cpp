// Triangulates every mesh source under a folder into the ".ser" triangle lists of the game data:
// "common/ball.mesh" becomes gfx/ser/common/ball.ser; a source with `frames` = n becomes the n
// files "name1.ser" to "name<n>.ser"; a source naming a `world` draws fixtures of a world file
// found under WORLDS. A file with curves also carries coarser versions of its list, drawn when
// the mesh is drawn small.
//   meshmaker SOURCES WORLDS DATA
#include "fixtures.hpp"
#include "frames.hpp"
#include "outlines.hpp"
#include "source_files.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace fs = std::filesystem;
using marbellow::GameError;
using marbellow::Table;

namespace {

double rounded(double v) {
    double r = std::round(v * 100) / 100;
    return r == 0 ? 0 : r; // no "-0" in the files
}

// Curves of a mesh drawn small need fewer chords: a source may loosen the default.
constexpr double kTolerance = 0.2; // largest gap between a curve and its chords, mesh units

double toleranceOf(const marbellow::Value& v) {
    if (v.isNil()) {
        return kTolerance;
    }
    if (!v.isNumber() || !(v.asNumber() > 0)) {
        throw GameError("tolerance must be a positive number");
    }
    return v.asNumber();
}

// The mesh of one frame as flat triangle coordinates.
// `rotate` (degrees, counter-clockwise) turns the whole drawing about the middle of its box.
std::vector<double> frameCoords(const Table& source, double tolerance, int k, int n,
                                meshmaker::Listed listed = meshmaker::Listed::exact) {
    const double w = source.get("width").asNumber(), h = source.get("height").asNumber();
    const double turn = source.get("rotate").isNumber() ? source.get("rotate").asNumber() : 0;
    const double c = std::cos(turn * std::numbers::pi / 180),
                 s = std::sin(turn * std::numbers::pi / 180);
    std::vector<double> coords;
    for (const auto& item : source.items()) {
        auto shape = meshmaker::shapeAtFrame(item.asTable(), k, n);
        for (const auto& region : meshmaker::shapeRegions(*shape, tolerance, listed)) {
            for (const auto& p : marbellow::geometry::triangulate(region.outline, region.holes)) {
                double x = p.x - w / 2, y = p.y - h / 2;
                coords.push_back(rounded(w / 2 + x * c - y * s));
                coords.push_back(rounded(h / 2 + x * s + y * c));
            }
        }
    }
    for (std::size_t i = 0; i + 1 < coords.size(); i += 2) {
        if (coords[i] < 0 || coords[i] > w || coords[i + 1] < 0 || coords[i + 1] > h) {
            throw GameError("frame " + std::to_string(k) + ": point (" +
                            marbellow::literal::formatNumber(coords[i]) + ", " +
                            marbellow::literal::formatNumber(coords[i + 1]) + ") outside the box");
        }
    }
    // Rounding can flatten a sliver: such a triangle draws nothing and is left out.
    std::vector<double> kept;
    for (std::size_t i = 0; i + 5 < coords.size(); i += 6) {
        double area = (coords[i + 2] - coords[i]) * (coords[i + 5] - coords[i + 1]) -
                      (coords[i + 4] - coords[i]) * (coords[i + 3] - coords[i + 1]);
        if (std::abs(area) > 1e-9) {
            kept.insert(kept.end(), coords.begin() + static_cast<std::ptrdiff_t>(i),
                        coords.begin() + static_cast<std::ptrdiff_t>(i) + 6);
        }
    }
    return kept;
}

// A version of the frame at one tolerance, coarser than the one before it.
struct Detail {
    double tolerance;
    std::vector<double> coords;
};

// Coarser versions go with the mesh for when it is drawn small: each doubles the tolerance and
// is kept only when it saves a fifth of the triangles of the last one kept.
std::vector<Detail> coarserDetails(const Table& source, double tolerance, int k, int n,
                                   std::size_t finest) {
    constexpr int kSteps = 4;
    std::vector<Detail> details;
    std::size_t last = finest;
    for (int step = 1; step <= kSteps; ++step) {
        tolerance *= 2;
        std::vector<double> coords =
            frameCoords(source, tolerance, k, n, meshmaker::Listed::thinned);
        if (coords.size() <= last * 4 / 5) {
            last = coords.size();
            details.push_back({tolerance, std::move(coords)});
        }
    }
    return details;
}

void appendCoords(std::string& text, const std::vector<double>& coords) {
    for (std::size_t i = 0; i < coords.size(); ++i) {
        text += marbellow::literal::formatNumber(coords[i]);
        text += (i % 12 == 11) ? ",\n" : ", ";
    }
}

void writeMesh(const fs::path& file, const std::vector<double>& coords,
               const std::vector<Detail>& coarser, double w, double h) {
    std::string text = "return {\n";
    appendCoords(text, coords);
    text += "width = " + marbellow::literal::formatNumber(w) +
            ", height = " + marbellow::literal::formatNumber(h);
    if (!coarser.empty()) {
        text += ",\ncoarser = {\n";
        for (const Detail& d : coarser) {
            text += "{tolerance = " + marbellow::literal::formatNumber(d.tolerance) + ",\n";
            appendCoords(text, d.coords);
            text += "},\n";
        }
        text += "}";
    }
    text += "}\n";
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) {
        throw GameError("cannot write " + file.string());
    }
}

void writeFrame(const fs::path& file, const Table& source, double tolerance, int k, int n) {
    std::vector<double> coords = frameCoords(source, tolerance, k, n);
    writeMesh(file, coords, coarserDetails(source, tolerance, k, n, coords.size()),
              source.get("width").asNumber(), source.get("height").asNumber());
}

int makeMeshes(const fs::path& source, const fs::path& worlds, const fs::path& output) {
    marbellow::Value mesh(tools::readSourceTable(source));
    const marbellow::Value tolerance = mesh.asTable().get("tolerance");
    if (mesh.asTable().has("world")) {
        try {
            mesh = meshmaker::fixtureSource(mesh.asTable(), worlds);
        } catch (const GameError& e) {
            throw GameError(source.string() + ": " + e.what());
        }
    }
    const Table& t = mesh.asTable();
    if (!t.get("width").isNumber() || !t.get("height").isNumber()) {
        throw GameError(source.string() + ": width and height are required");
    }
    int frames = t.get("frames").isNumber() ? static_cast<int>(t.get("frames").asNumber()) : 0;
    try {
        const double chordGap = toleranceOf(tolerance);
        if (frames == 0) {
            writeFrame(output, t, chordGap, 1, 1);
            return 1;
        }
        for (int k = 1; k <= frames; ++k) {
            fs::path file = output;
            file.replace_filename(output.stem().string() + std::to_string(k) + ".ser");
            writeFrame(file, t, chordGap, k, frames);
        }
        return frames;
    } catch (const GameError& e) {
        throw GameError(source.string() + ": " + e.what());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        marbellow::log("usage: meshmaker SOURCES WORLDS DATA");
        return 2;
    }
    const fs::path sources = argv[1], worlds = argv[2], data = argv[3];
    int written = 0;
    try {
        for (const auto& entry : fs::recursive_directory_iterator(sources)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".mesh") {
                continue;
            }
            fs::path rel = fs::relative(entry.path(), sources);
            rel.replace_extension(".ser");
            written += makeMeshes(entry.path(), worlds, data / "gfx" / "ser" / rel);
        }
    } catch (const std::exception& e) {
        marbellow::log("meshmaker failed:", e.what());
        return 1;
    }
    marbellow::log("meshes written:", written);
    return 0;
}
