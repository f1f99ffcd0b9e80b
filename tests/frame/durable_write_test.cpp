
#include "support/save_folder_app.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace marbellow {
namespace {

// What the watched file held when something was flushed.
struct Flush {
    bool folder;
    ino_t inode;
    std::string target;
};

std::string watched;
std::vector<Flush> flushes;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace
} // namespace marbellow

// Stands in for the C library's fsync in this test program, so the test sees what is flushed and
// when; the flush itself still happens.
extern "C" int fsync(int fd) {
    if (!marbellow::watched.empty()) {
        struct stat info {};
        ::fstat(fd, &info);
        marbellow::flushes.push_back(
            {S_ISDIR(info.st_mode), info.st_ino, marbellow::contents(marbellow::watched)});
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace marbellow {
namespace {

TEST(DurableWrite, TheFileIsFlushedBeforeTheRenameAndItsFolderAfter) {
    test::SaveFolderApp files(2);
    const TempDir& save = files.save;
    App& app = files.app;
    save.write("1.3.1/options.ser", "old");

    watched = (save.path() / "1.3.1/options.ser").string();
    flushes.clear();
    bool saved = app.save("1.3.1/options.ser", "new");
    watched.clear();
    ASSERT_TRUE(saved);

    struct stat folder {};
    ASSERT_EQ(::stat((save.path() / "1.3.1").c_str(), &folder), 0);
    ASSERT_EQ(flushes.size(), 2u);
    EXPECT_FALSE(flushes[0].folder);
    EXPECT_EQ(flushes[0].target, "old");
    EXPECT_TRUE(flushes[1].folder);
    EXPECT_EQ(flushes[1].inode, folder.st_ino);
    EXPECT_EQ(flushes[1].target, "new");
}

} // namespace
} // namespace marbellow
