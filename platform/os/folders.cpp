#include "platform/os/folders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/file_read.h"

#ifndef LUMETRA_DATA_DIR
#define LUMETRA_DATA_DIR "/usr/local/share/lumetra"
#endif

namespace fs = std::filesystem;

namespace os {

namespace {
// The home folder of this user in the user database, or empty.
std::string UserDatabaseHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0) size = 16384;
    std::vector<char> buf(static_cast<std::size_t>(size));
    passwd pw{};
    passwd* found = nullptr;
    while (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == ERANGE && buf.size() < (1u << 20))
        buf.resize(buf.size() * 2);
    if (!found || !pw.pw_dir || pw.pw_dir[0] != '/') return {};
    // A folder everyone may write to (as /tmp) is no home: settings there
    // could be read or replaced by any other user.
    struct stat st {};
    if (stat(pw.pw_dir, &st) == 0 && (st.st_mode & S_IWOTH)) return {};
    return pw.pw_dir;
}

std::string Home() { return HomeFolder(); }

std::string StripSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}
}  // namespace

std::string HomeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h == '/') return StripSlash(h);
    return StripSlash(UserDatabaseHome());
}

std::string LocalAppDataFolder() {
    const char* x = std::getenv("XDG_CONFIG_HOME");
    if (x && *x == '/') return StripSlash(x);
    const std::string home = Home();
    return home.empty() ? std::string() : home + "/.config";
}

std::string DocumentsFolder() {
    if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d == '/') return StripSlash(d);
    const std::string home = Home();
    const std::string config = LocalAppDataFolder();
    // user-dirs.dirs holds lines like XDG_DOCUMENTS_DIR="$HOME/Documents";
    // anything but a small regular file is passed over.
    InputFile in;
    if (!config.empty()) in.Open(config + "/user-dirs.dirs", std::uint64_t(1) << 16);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) {
            if (home.empty()) continue;
            v = home + v.substr(5);
        }
        if (!v.empty() && v[0] == '/') return StripSlash(v);
    }
    return home.empty() ? std::string() : home + "/Documents";
}

std::string ExecutablePath() {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string ProgramFolder() {
    if (const char* over = std::getenv("LUMETRA_PROGRAM_FOLDER"); over && *over)
        return StripSlash(over) + "/";
    const std::string exe = ExecutablePath();
    if (!exe.empty()) {
        fs::path dir = fs::path(exe).parent_path();
        // In the build tree the data files sit beside the executable.
        if (fs::exists(dir / "orvex.bit") || fs::exists(dir / "lumetra-data.stamp"))
            return dir.string() + "/";
        // Installed: <prefix>/bin/lumetra with data in <prefix>/share/lumetra.
        fs::path share = dir.parent_path() / "share" / "lumetra";
        if (fs::exists(share)) return share.string() + "/";
    }
    return std::string(LUMETRA_DATA_DIR) + "/";
}

std::string JoinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool ForceDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return DirectoryExists(path);
}

bool DeleteFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool CopyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool CopyFileToNewName(const std::string& from, const std::string& to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // O_EXCL with O_CREAT fails on anything already there, links included.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    char buf[16384];
    for (;;) {
        const ssize_t n = read(in, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(out, buf + done, std::size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    close(in);
    if (close(out) != 0) ok = false;
    if (!ok) unlink(to.c_str());
    return ok;
}

std::string CurrentDirectory() {
    std::error_code ec;
    auto p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

bool SetCurrentDirectory(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string ExtractFileName(const std::string& path) {
    auto p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string ExtractFilePath(const std::string& path) {
    auto p = path.find_last_of('/');
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

}  // namespace os

namespace os {

namespace {

// The file `path` finally names: symbolic links followed (a relative link
// is relative to its own folder), also when the last one leads nowhere
// yet. False for a loop of links.
bool ResolveLinks(const std::string& path, std::string* out) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        char buf[4096];
        const ssize_t n = readlink(p.c_str(), buf, sizeof buf - 1);
        if (n < 0) {
            // Not a link (or not there yet): this is the file.
            if (errno != EINVAL && errno != ENOENT) return false;
            *out = p;
            return true;
        }
        std::string next(buf, static_cast<std::size_t>(n));
        if (next[0] != '/') next = ExtractFilePath(p) + next;
        p = next;
    }
    errno = ELOOP;
    return false;
}

// A new file of its own name in `target`'s folder (the rename over
// `target` then stays on one file system); the name goes to `tmp`.
std::FILE* CreateTemporaryBeside(const std::string& target, std::string* tmp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        // Never an existing file, nor a link someone left under that name.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        std::FILE* f = fdopen(fd, "wb");
        if (!f) {
            close(fd);
            unlink(name.c_str());
            return nullptr;
        }
        *tmp = name;
        return f;
    }
    return nullptr;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& error) {
    std::string tmp;
    auto fail = [&](const char* what) {
        error = std::string(what) + ": " + std::strerror(errno);
        if (!tmp.empty()) unlink(tmp.c_str());
        return false;
    };
    if (path.empty()) {
        errno = ENOENT;
        return fail("no file name");
    }
    // A file that is a symbolic link stays one: the file it leads to is
    // the one replaced.
    std::string target;
    if (!ResolveLinks(path, &target)) return fail("cannot follow the link");
    // A named pipe, a device or a folder under that name is left as it is:
    // renaming over it would take its place.
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        return false;
    }
    // A file made read-only is left as it is.
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0)
        return fail("cannot write");
    std::FILE* f = CreateTemporaryBeside(target, &tmp);
    if (!f) return fail("cannot create");
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool flushed = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !flushed || !closed) return fail("cannot write");
    if (std::rename(tmp.c_str(), target.c_str()) != 0) return fail("cannot replace");
    error.clear();
    return true;
}

}  // namespace os
