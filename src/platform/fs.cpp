#include "platform/fs.hpp"

#include "platform/error.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <physfs.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::optional<std::string> FileSystem::read(std::string_view path) const {
    auto inner = normalize(path);
    if (!inner || inner->empty()) {
        return std::nullopt;
    }
    PHYSFS_File* file = PHYSFS_openRead(inner->c_str());
    if (!file) {
        return std::nullopt;
    }
    std::string text;
    PHYSFS_sint64 length = PHYSFS_fileLength(file);
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        PHYSFS_sint64 got = PHYSFS_readBytes(file, text.data(), static_cast<PHYSFS_uint64>(length));
        if (got != length) {
            PHYSFS_close(file);
            return std::nullopt;
        }
    }
    PHYSFS_close(file);
    return text;
}

std::optional<std::string> FileSystem::write(std::string_view path, std::string_view text) {
    auto inner = normalize(path);
    if (!inner || inner->empty()) {
        return "refused path: " + std::string(path);
    }
    std::string target = m_saveDir + "/" + *inner;
    std::string temporary = target + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::string(path) + ": " + std::strerror(errno);
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int saved = errno;
    ::close(fd);
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        if (ok) {
            saved = errno;
        }
        std::remove(temporary.c_str());
        return std::string(path) + ": " + std::strerror(saved);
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
