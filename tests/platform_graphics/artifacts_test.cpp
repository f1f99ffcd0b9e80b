/*
 * Checks where `saveArtifact` puts a picture when MARBELLOW_ARTIFACTS is unset, empty, relative or
 * absolute. Each test calls `written`, which sets the variable, saves a one-pixel picture and
 * returns its path. The variable and the working folder belong to the whole process, so tests
 * using this fixture cannot run in parallel threads.
 */
#include "support/artifacts.hpp"
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace marbellow::test {
namespace {

namespace fs = std::filesystem;

// Runs the test from an empty working folder with MARBELLOW_ARTIFACTS as the case gives it, and
// puts both back afterwards.
class ArtifactFolder : public ::testing::Test {
  protected:
    ArtifactFolder() : m_home(fs::current_path()) {
        if (const char* set = std::getenv("MARBELLOW_ARTIFACTS")) {
            // Copied into a path because later `setenv` calls may invalidate the pointer from
            // `getenv`.
            registered = fs::path(set);
        }
        fs::current_path(working.path());
    }
    ~ArtifactFolder() override {
        // This body runs before the members are destroyed, so the process has left the temporary
        // folder by the time `working` goes.
        fs::current_path(m_home);
        if (registered) {
            setenv("MARBELLOW_ARTIFACTS", registered->c_str(), 1);
        } else {
            unsetenv("MARBELLOW_ARTIFACTS");
        }
    }

    static std::string written(const platform::ImageData& picture, const char* variable) {
        if (variable) {
            setenv("MARBELLOW_ARTIFACTS", variable, 1);
        } else {
            unsetenv("MARBELLOW_ARTIFACTS");
        }
        return saveArtifact(picture, "artifacts_test/dot.png");
    }

    TempDir working;
    std::optional<fs::path> registered; // the folder the test registration gives

  private:
    fs::path m_home;
};

const platform::ImageData kDot{1, 1, {255, 0, 0, 255}};

TEST_F(ArtifactFolder, NothingLandsInTheWorkingFolder) {
    // Null stands for an unset variable; the cast lets the list deduce one element type, `const
    // char*`.
    for (const char* variable :
         {static_cast<const char*>(nullptr), "", "artifacts/relative", "./artifacts/dotted"}) {
        SCOPED_TRACE(variable ? variable : "unset");
        const fs::path path = written(kDot, variable);
        EXPECT_TRUE(path.is_absolute()) << path;
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        // A relative path resolved against the working folder would leave an entry here.
        EXPECT_TRUE(fs::is_empty(working.path())) << path;
    }
}

TEST_F(ArtifactFolder, WithoutTheVariableTheRegisteredFolderServes) {
    if (!registered) {
        GTEST_SKIP() << "run outside its registration, which names the folder";
    }
    EXPECT_EQ(fs::path(written(kDot, nullptr)), *registered / "artifacts_test/dot.png");
}

TEST_F(ArtifactFolder, AnAbsoluteFolderIsTakenAsItIs) {
    // Here the working folder is named outright as an absolute path, so the file is expected
    // inside it.
    const fs::path path = written(kDot, working.path().c_str());
    EXPECT_EQ(path, working.path() / "artifacts_test/dot.png");
    EXPECT_TRUE(fs::is_regular_file(path));
}

} // namespace
} // namespace marbellow::test
