#pragma once

#include "data_tree.hpp"

#include <string>

namespace arttest {

struct MadeMesh {
    int status = -1; // the mesh maker's exit status
    Mesh mesh;       // read when the status is 0
};

// Runs the built mesh maker in a fresh folder over one source, "t.mesh" with the text given, and
// a world file "w.ser" when one is given.
MadeMesh makeMesh(const std::string& source, const std::string& world = "");

} // namespace arttest
