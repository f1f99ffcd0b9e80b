#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One combined file tree: the save folder lies over the read-only game data. Reads look in the
// save folder first; writes and new folders go to the save folder. A leading "/" changes nothing.
// Paths never leave the tree: "..", "." and empty components, backslashes and colons are refused.
// PhysicsFS is process-wide, so at most one FileSystem exists at a time.
class FileSystem {
  public:
    struct Config {
        std::string dataDir; // the game data, read-only
        std::string saveDir; // empty: the user's data folder for the identity
        std::string identity = "marbellow";
    };

    explicit FileSystem(const Config& config); // throws platform::Error when it cannot start
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // The whole file, or nothing when it is missing, unreadable or the path is refused.
    std::optional<std::string> read(std::string_view path) const;
    // Replaces the file atomically (a temporary file, flushed, then renamed over the old one), so
    // an interrupted save never leaves a truncated file. The folder must exist. Gives the error
    // text on failure.
    std::optional<std::string> write(std::string_view path, std::string_view text);
    // Creates the folder and its missing parents in the save folder; the error text on failure.
    std::optional<std::string> mkdir(std::string_view path);
    // Names of the folder's entries, merged over both trees; empty for a missing folder.
    std::vector<std::string> list(std::string_view path) const;
    bool exists(std::string_view path) const;
    bool isDirectory(std::string_view path) const;

    const std::string& saveDir() const { return m_saveDir; }
    const std::string& dataDir() const { return m_dataDir; }

    // The path inside the tree without leading slashes, or nothing when the path is refused.
    static std::optional<std::string> normalize(std::string_view path);

  private:
    std::string m_saveDir;
    std::string m_dataDir;
};

} // namespace platform
