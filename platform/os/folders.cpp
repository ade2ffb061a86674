#include "platform/os/folders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#ifndef LUMETRA_DATA_DIR
#define LUMETRA_DATA_DIR "/usr/local/share/lumetra"
#endif

namespace fs = std::filesystem;

namespace os {

namespace {
std::string Home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : "/tmp";
}

std::string StripSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}
}  // namespace

std::string LocalAppDataFolder() {
    const char* x = std::getenv("XDG_CONFIG_HOME");
    if (x && *x == '/') return StripSlash(x);
    return Home() + "/.config";
}

std::string DocumentsFolder() {
    if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d == '/') return StripSlash(d);
    // user-dirs.dirs holds lines like XDG_DOCUMENTS_DIR="$HOME/Documents".
    std::ifstream in(LocalAppDataFolder() + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) v = Home() + v.substr(5);
        if (!v.empty() && v[0] == '/') return StripSlash(v);
    }
    return Home() + "/Documents";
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

bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string tmp = path + ".tmp";
    auto fail = [&](const char* what) {
        error = std::string(what) + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    };
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail("cannot create");
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool flushed = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !flushed || !closed) return fail("cannot write");
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace");
    error.clear();
    return true;
}

}  // namespace os
