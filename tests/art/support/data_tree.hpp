#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace arttest {

// The data tree given to the tests by their registration.
std::filesystem::path dataDir();

// Asset names ("/common/star.png") of every image of one pixels-per-metre set.
std::vector<std::string> imageNames(int ppm);
// Asset names ("/ui/next.ser") of every vector mesh.
std::vector<std::string> meshNames();

struct Mesh {
    struct Version {
        double tolerance = 0;
        std::vector<double> coords;
    };
    std::vector<double> coords;   // flat x1, y1, x2, y2, ... in file order
    std::vector<Version> coarser; // in file order
    double width = 0, height = 0;
    std::string error; // empty when the file read as a mesh
};
// Reads a mesh file with the game's literal reader.
Mesh readMesh(const std::filesystem::path& file);

} // namespace arttest
