/*
 * Runs the mesh maker named by MARBELLOW_MESHMAKER on one source in a temporary folder, and reads
 * the result while that folder still exists.
 */
#include "mesh_maker_run.hpp"

#include "support/temp_dir.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace arttest {

MadeMesh makeMesh(const std::string& source, const std::string& world) {
    marbellow::TempDir dir;
    dir.write("worlds/w.ser", world.empty() ? "return {{}}" : world);
    dir.write("src/t.mesh", source);
    const char* tool = std::getenv("MARBELLOW_MESHMAKER");
    EXPECT_NE(tool, nullptr);
    std::string command = std::string(tool ? tool : "meshmaker") + " '" + dir.str() + "/src' '" +
                          dir.str() + "/worlds' '" + dir.str() + "/out' > /dev/null 2>&1";
    MadeMesh out;
    out.status = std::system(command.c_str());
    // After a failed run the mesh stays empty with no error text, so callers check the status
    // first.
    if (out.status == 0) {
        out.mesh = readMesh(dir.path() / "out" / "gfx" / "ser" / "t.ser");
    }
    return out;
}

} // namespace arttest
