/*
 * Finds the art assets under the folder that MARBELLOW_DATA names and reads mesh files back for
 * the tests to check. Both name lists come from one recursive search, which turns paths into asset
 * names and sorts them. The mesh reader parses a file with the literal reader, then copies its
 * numbers out step by step, stopping at the first thing that does not fit. A missing or malformed
 * mesh is reported through the error string of the returned Mesh.
 */
#include "data_tree.hpp"

#include "utils/pure/literal.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace arttest {

namespace {

// An unset variable gives an empty path, because a path must not be built from a null pointer.
fs::path envPath(const char* name) {
    const char* v = std::getenv(name);
    return v ? fs::path(v) : fs::path();
}

// Numbers inside names compare by value, so animation frames come in their order.
bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Where both names have a digit, whole digit runs are compared: "f2.png" sorts before
        // "f10.png" since 2 < 10, though '2' > '1'.
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) {
                ++ie;
            }
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) {
                ++je;
            }
            long x = std::stol(a.substr(i, ie - i)), y = std::stol(b.substr(j, je - j));
            if (x != y) {
                return x < y;
            }
            // Equal values can differ in length, as "01" and "1" do, so each index skips its own
            // run.
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

std::vector<std::string> namesUnder(const fs::path& root, const std::string& extension) {
    std::vector<std::string> out;
    if (!fs::is_directory(root)) {
        return out;
    }
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file() && e.path().extension() == extension) {
            // A file at root/common/star.png becomes "/common/star.png", with forward slashes on
            // every platform.
            out.push_back("/" + fs::relative(e.path(), root).generic_string());
        }
    }
    // Directory iteration has no specified order, so sorting keeps the lists repeatable.
    std::sort(out.begin(), out.end(), naturalLess);
    return out;
}

bool numbersOf(const marbellow::Table& t, std::vector<double>& out) {
    for (const auto& v : t.items()) {
        if (!v.isNumber()) {
            return false;
        }
        // Numbers before a bad item stay in the output even when the result is false.
        out.push_back(v.asNumber());
    }
    return true;
}

} // namespace

fs::path dataDir() {
    return envPath("MARBELLOW_DATA");
}

std::vector<std::string> imageNames(int ppm) {
    return namesUnder(dataDir() / "gfx" / "png" / std::to_string(ppm), ".png");
}

std::vector<std::string> meshNames() {
    return namesUnder(dataDir() / "gfx" / "ser", ".ser");
}

Mesh readMesh(const fs::path& file) {
    Mesh mesh;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        mesh.error = "missing";
        return mesh;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = marbellow::literal::parse(text.str(), file.string());
    if (!parsed.ok() || !parsed.value.isTable()) {
        mesh.error = parsed.ok() ? "not a table" : parsed.error;
        return mesh;
    }
    const marbellow::Table& t = parsed.value.asTable();
    if (!t.get("width").isNumber() || !t.get("height").isNumber()) {
        mesh.error = "no width or height";
        return mesh;
    }
    mesh.width = t.get("width").asNumber();
    mesh.height = t.get("height").asNumber();
    if (!numbersOf(t, mesh.coords)) {
        mesh.error = "a coordinate that is not a number";
        return mesh;
    }
    const marbellow::Value& coarser = t.get("coarser");
    if (coarser.isNil()) {
        return mesh;
    }
    if (!coarser.isTable()) {
        mesh.error = "coarser is not a list";
        return mesh;
    }
    for (const auto& v : coarser.asTable().items()) {
        Mesh::Version version;
        if (!v.isTable() || !v.asTable().get("tolerance").isNumber() ||
            !numbersOf(v.asTable(), version.coords)) {
            mesh.error = "a coarser version that is not a tolerance and coordinates";
            // Versions read before the bad one remain in the mesh, so callers must check the error
            // first.
            return mesh;
        }
        version.tolerance = v.asTable().get("tolerance").asNumber();
        mesh.coarser.push_back(std::move(version));
    }
    return mesh;
}

} // namespace arttest
