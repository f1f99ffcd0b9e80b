#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One combined file tree: the save folder lies over the read-only game data. Reads look in the
// save folder first; writes and new folders go to the save folder. A leading "/" changes nothing.
// Paths never leave the tree: "..", "." and empty components, backslashes and colons are refused.
// The save folder is untrusted: links in it are never followed, by reads or by writes, and only
// regular files are read.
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

    // A read: the whole text, or why a file that is there cannot be read (a folder, a FIFO, no
    // permission, larger than the limit). Both are empty for a missing file or a refused path.
    struct ReadResult {
        std::optional<std::string> text;
        std::string error;
    };
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    // The size is checked before anything is read, so a huge file costs no memory.
    ReadResult readFile(std::string_view path, std::size_t limit = kNoLimit) const;
    // The whole file, or nothing when it is missing, unreadable or the path is refused.
    std::optional<std::string> read(std::string_view path) const { return readFile(path).text; }
    // Replaces the file atomically: a temporary file of its own name is created (never through a
    // link), flushed, renamed over the old one, and the folder is flushed after it, so neither an
    // interrupted save nor a power cut after it loses the file. The folder must exist and no link
    // may stand on the way to it. Gives the error text on failure.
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
