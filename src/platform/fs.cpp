#include "platform/fs.hpp"

#include "platform/error.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <physfs.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

std::string lastError() {
    return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
}

std::string userDataFolder(const std::string& identity) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
        return std::string(xdg) + "/" + identity;
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/" + identity;
}

// A file descriptor that closes itself; closing keeps errno, so a failure can still be told.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    ~Descriptor() { reset(-1); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

  private:
    void reset(int fd) {
        if (m_fd >= 0) {
            int saved = errno;
            ::close(m_fd);
            errno = saved;
        }
        m_fd = fd;
    }

    int m_fd;
};

std::string failure(std::string_view path, int code) {
    return std::string(path) + ": " +
           (code == ELOOP ? "a symbolic link is on the path and links are not followed"
                          : std::strerror(code));
}

// The folder and the last component of a normalized path ("a/b/c" gives "a/b" and "c").
std::pair<std::string, std::string> splitLast(const std::string& inner) {
    std::size_t slash = inner.rfind('/');
    if (slash == std::string::npos) {
        return {"", inner};
    }
    return {inner.substr(0, slash), inner.substr(slash + 1)};
}

// The folder below the root, entered one component at a time so that no link is followed.
// Invalid, with errno set, when a component is missing, is not a folder or is a link.
Descriptor openFolder(const std::string& root, std::string_view folder) {
    Descriptor current(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::size_t start = 0;
    while (current.valid() && start < folder.size()) {
        std::size_t end = std::min(folder.find('/', start), folder.size());
        std::string part(folder.substr(start, end - start));
        int next =
            ::openat(current.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // A link to a folder fails as "not a folder"; it is told apart so the message says why.
        struct stat info {};
        if (next < 0 && errno == ENOTDIR &&
            ::fstatat(current.get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(info.st_mode)) {
            errno = ELOOP;
        }
        current = Descriptor(next);
        start = end + 1;
    }
    return current;
}

// A temporary name beside the target that differs on every write, so no planted file can wait
// for it; creating it exclusively catches the rest.
std::string temporaryName(const std::string& leaf) {
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u-%08x%08x", static_cast<long>(::getpid()),
                  counter.fetch_add(1), entropy(), entropy());
    return leaf + suffix;
}

bool writeAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::optional<std::string> FileSystem::normalize(std::string_view path) {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    while (!path.empty() && path.back() == '/') {
        path.remove_suffix(1);
    }
    std::string out;
    std::size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) {
            return std::nullopt;
        }
        if (!out.empty()) {
            out += '/';
        }
        out += part;
        start = end + 1;
        if (end == path.size()) {
            break;
        }
    }
    return out;
}

FileSystem::FileSystem(const Config& config)
    : m_saveDir(config.saveDir.empty() ? userDataFolder(config.identity) : config.saveDir),
      m_dataDir(config.dataDir) {
    if (PHYSFS_isInit()) {
        throw Error("the file system is already open");
    }
    if (!PHYSFS_init(nullptr)) {
        throw Error("cannot start the file system: " + lastError());
    }
    std::error_code ec;
    std::filesystem::create_directories(m_saveDir, ec);
    if (!PHYSFS_setWriteDir(m_saveDir.c_str()) || !PHYSFS_mount(m_saveDir.c_str(), nullptr, 0)) {
        std::string why = lastError();
        PHYSFS_deinit();
        throw Error("cannot open the save folder " + m_saveDir + ": " + why);
    }
    if (!m_dataDir.empty() && !PHYSFS_mount(m_dataDir.c_str(), nullptr, 1)) {
        std::string why = lastError();
        PHYSFS_deinit();
        throw Error("cannot open the game data folder " + m_dataDir + ": " + why);
    }
}

FileSystem::~FileSystem() {
    PHYSFS_deinit();
}

FileSystem::ReadResult FileSystem::readFile(std::string_view path, std::size_t limit) const {
    auto inner = normalize(path);
    if (!inner || inner->empty()) {
        return {};
    }
    // The tree that holds the file; PhysicsFS already passes over links in the save folder.
    const char* root = PHYSFS_getRealDir(inner->c_str());
    if (!root) {
        return {};
    }
    auto [folder, leaf] = splitLast(*inner);
    Descriptor dir = openFolder(root, folder);
    // Non-blocking, so a FIFO in place of the file cannot hold up the game.
    Descriptor file(dir.valid() ? ::openat(dir.get(), leaf.c_str(),
                                           O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)
                                : -1);
    if (!file.valid() && errno == ENOENT) {
        return {}; // removed since it was found
    }
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0) {
        return {std::nullopt, failure(path, errno)};
    }
    if (!S_ISREG(info.st_mode)) {
        return {std::nullopt, std::string(path) + ": not a regular file"};
    }
    auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > limit) {
        return {std::nullopt,
                std::string(path) + ": larger than " + std::to_string(limit) + " bytes"};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(file.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return {std::nullopt, failure(path, errno)};
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return {std::move(text), {}};
}

std::optional<std::string> FileSystem::write(std::string_view path, std::string_view text) {
    auto inner = normalize(path);
    if (!inner || inner->empty()) {
        return "refused path: " + std::string(path);
    }
    auto [folder, leaf] = splitLast(*inner);
    Descriptor dir = openFolder(m_saveDir, folder);
    if (!dir.valid()) {
        return failure(path, errno);
    }
    // Created exclusively and never through a link; a taken name only means another try.
    std::string temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 8 && !file.valid(); ++attempt) {
        temporary = temporaryName(leaf);
        file = Descriptor(::openat(dir.get(), temporary.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!file.valid() && errno != EEXIST) {
            break;
        }
    }
    if (!file.valid()) {
        return failure(path, errno);
    }
    bool written = writeAll(file.get(), text) && ::fsync(file.get()) == 0;
    int why = errno;
    file = Descriptor();
    if (!written || ::renameat(dir.get(), temporary.c_str(), dir.get(), leaf.c_str()) != 0) {
        if (written) {
            why = errno;
        }
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return failure(path, why);
    }
    // The rename lasts through a power cut only once the folder itself is on disk; file systems
    // that cannot flush a folder say EINVAL and need no flush.
    if (::fsync(dir.get()) != 0 && errno != EINVAL) {
        return failure(path, errno);
    }
    return std::nullopt;
}

std::optional<std::string> FileSystem::mkdir(std::string_view path) {
    auto inner = normalize(path);
    if (!inner) {
        return "refused path: " + std::string(path);
    }
    if (!PHYSFS_mkdir(inner->c_str())) {
        return std::string(path) + ": " + lastError();
    }
    return std::nullopt;
}

std::vector<std::string> FileSystem::list(std::string_view path) const {
    std::vector<std::string> names;
    auto inner = normalize(path);
    if (!inner || !isDirectory(*inner)) {
        return names;
    }
    char** entries = PHYSFS_enumerateFiles(inner->c_str());
    if (!entries) {
        return names;
    }
    for (char** entry = entries; *entry; ++entry) {
        names.emplace_back(*entry);
    }
    PHYSFS_freeList(entries);
    return names;
}

bool FileSystem::exists(std::string_view path) const {
    auto inner = normalize(path);
    return inner && (inner->empty() || PHYSFS_exists(inner->c_str()));
}

bool FileSystem::isDirectory(std::string_view path) const {
    auto inner = normalize(path);
    if (!inner) {
        return false;
    }
    if (inner->empty()) {
        return true;
    }
    PHYSFS_Stat stat;
    return PHYSFS_stat(inner->c_str(), &stat) && stat.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

} // namespace platform
