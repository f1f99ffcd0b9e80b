#pragma once

#include <filesystem>
#include <string>

namespace marbellow {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }
    // Writes a file below the folder, creating its parent folders.
    void write(const std::string& relative, const std::string& text) const;
    std::string readFile(const std::string& relative) const;

  private:
    std::filesystem::path m_path;
};

} // namespace marbellow
