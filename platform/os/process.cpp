#include "platform/os/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace os {

namespace {

ProgramStarter& Starter() {
    static ProgramStarter starter;
    return starter;
}

// fork, setsid, fork again: the program is adopted by init, so it neither
// becomes our zombie nor dies with our session. Only async-signal-safe calls
// run between fork and exec.
bool SpawnDetached(const ProgramStart& r) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(r.program.c_str()));
    for (const std::string& a : r.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const char* folder = r.workingFolder.empty() ? nullptr : r.workingFolder.c_str();

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        setsid();
        const pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        if (folder && chdir(folder) != 0) _exit(127);
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            if (devnull > STDERR_FILENO) close(devnull);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool IsExecutableFile(const std::string& path) {
    if (path.empty() || path.front() != '/') return false;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return access(path.c_str(), X_OK) == 0;
}

bool StartProgram(const ProgramStart& request) {
    if (Starter()) return Starter()(request);
    if (!IsExecutableFile(request.program)) return false;
    return SpawnDetached(request);
}

void SetProgramStarter(ProgramStarter starter) { Starter() = std::move(starter); }

std::string FindSystemProgram(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return {};
    std::string path;
    if (const char* p = std::getenv("PATH")) path = p;
    path += ":/usr/bin:/bin";
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // Empty and relative entries would look in the current folder.
        if (folder.empty() || folder.front() != '/') continue;
        const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
        if (IsExecutableFile(candidate)) return candidate;
    }
    return {};
}

}  // namespace os
