// Helpers shared by the Qt tests: the arguments the Qt backend is created
// with, a private home, reading a whole file, and waiting in real time for a
// condition.
#pragma once
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace test {

inline int qtArgc = 1;
inline char qtArg0[] = "lumetra_qt_tests";
inline char* qtArgv[] = {qtArg0, nullptr};

// A private home for the settings the windows read when they are made, and
// shared-memory blocks of this process's own (tests side by side never
// meet); removed at the end. `name` tells the folders of the tests apart.
class PrivateHome {
public:
    explicit PrivateHome(const std::string& name) {
        if (!std::getenv("LUMETRA_SHM_SUFFIX"))
            setenv("LUMETRA_SHM_SUFFIX", ("t" + std::to_string(getpid())).c_str(), 1);
        std::string tmpl = (std::filesystem::temp_directory_path() / ("lumetra-qt-" + name + "-XXXXXX")).string();
        path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
        setenv("HOME", path_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path_ + "/.config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (path_ + "/Documents").c_str(), 1);
        std::filesystem::create_directories(path_ + "/Documents");
    }
    ~PrivateHome() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    std::string path_;
};

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Polls `done` every 5 ms for at most `seconds`; true once it holds.
template <class F>
bool WaitFor(F done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Starts the real program with exactly `env` as its environment; false when
// it could not be started.
inline bool SpawnProgram(const std::string& program, std::vector<std::string> env, pid_t& pid) {
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
}

// Waits for `pid` to end: its wait status (and pid set to -1), or -1 when it
// did not end in time.
inline int WaitForExit(pid_t& pid, double seconds) {
    int status = -1;
    if (!WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds)) return -1;
    pid = -1;
    return status;
}

}  // namespace test
