/*
 * Creates and checks files a program must not treat as ordinary data: a named pipe, a symbolic
 * link to /dev/zero, a 2 GB file with no written data, and a folder. MakeSpecialFile clears the
 * path first and fails the running test through gtest asserts. SpecialFileIntact confirms the
 * object is still what was made, for use after the program has touched it.
 */
#include "tests/support/special_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace test {

namespace {
// 2 << 30 = 2147483648 bytes.
constexpr std::uint64_t kTwoGB = std::uint64_t(2) << 30;
}

const char* SpecialFileName(SpecialFile kind) {
    switch (kind) {
        case SpecialFile::NamedPipe: return "named pipe";
        case SpecialFile::LinkToDevZero: return "link to /dev/zero";
        case SpecialFile::Sparse2GB: return "sparse 2 GB file";
        case SpecialFile::Folder: return "folder";
    }
    // Reached only for a value outside the enum's listed cases.
    return "?";
}

void MakeSpecialFile(const std::string& path, SpecialFile kind) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Whatever is at the path is removed first, so the same path can be reused. The ASSERT_ macros
    // below return from this function on failure.
    fs::remove_all(path, ec);
    switch (kind) {
        case SpecialFile::NamedPipe: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path; break;
        case SpecialFile::LinkToDevZero: ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0) << path; break;
        case SpecialFile::Sparse2GB: {
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0) << path;
            // ftruncate sets the size without writing any data. The descriptor is closed before
            // the assert, so a failure does not leave it open.
            const int r = ftruncate(fd, off_t(kTwoGB));
            close(fd);
            ASSERT_EQ(r, 0) << path;
            break;
        }
        case SpecialFile::Folder: ASSERT_TRUE(fs::create_directory(path, ec)) << path; break;
    }
}

bool SpecialFileIntact(const std::string& path, SpecialFile kind) {
    struct stat st {};
    switch (kind) {
        // lstat inspects the path itself without following links, so a link to a pipe does not
        // pass.
        case SpecialFile::NamedPipe: return lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
        case SpecialFile::LinkToDevZero: {
            std::error_code ec;
            // The link must point exactly at "/dev/zero", and /dev/zero must still be a character
            // device.
            return fs::is_symlink(path, ec) && fs::read_symlink(path, ec) == "/dev/zero" && !ec &&
                   stat("/dev/zero", &st) == 0 && S_ISCHR(st.st_mode);
        }
        case SpecialFile::Sparse2GB:
            return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && std::uint64_t(st.st_size) == kTwoGB;
        case SpecialFile::Folder: return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    return false;
}

}  // namespace test
