#include "platform/os/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace os {

namespace {

ProgramStarter& Starter() {
    static ProgramStarter starter;
    return starter;
}

// What the intermediate child and the program's child report on the pipe.
struct Report {
    std::int32_t kind;  // 'P' the program's process id, 'E' a failure before or in exec
    std::int32_t value;
};

void WriteReport(int fd, std::int32_t kind, std::int32_t value) {
    const Report r{kind, value};
    ssize_t n;
    do n = write(fd, &r, sizeof r);
    while (n < 0 && errno == EINTR);
}

// The caller's descriptors (a client program's, when the control library
// starts Lumetra) stay with the caller.
void MarkDescriptorsCloseOnExec() {
#if defined(CLOSE_RANGE_CLOEXEC)
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
}

}  // namespace

// fork, setsid, fork again: the program is adopted by init, so it neither
// becomes our zombie nor dies with our session. Only async-signal-safe calls
// run between fork and exec. A close-on-exec pipe tells the caller the
// program's id, or the errno of a failed chdir or exec.
StartResult StartProgramDetached(const ProgramStart& r) {
    StartResult result;
    if (r.program.empty() || r.program.front() != '/') {
        result.error = EINVAL;
        return result;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(r.program.c_str()));
    for (const std::string& a : r.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const char* folder = r.workingFolder.empty() ? nullptr : r.workingFolder.c_str();

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        result.error = errno;
        return result;
    }
    const pid_t child = fork();
    if (child < 0) {
        result.error = errno;
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        setsid();
        const pid_t program = fork();
        if (program == 0) {
            if (folder && chdir(folder) != 0) {
                WriteReport(fds[1], 'E', errno);
                _exit(127);
            }
            const int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                if (devnull > STDERR_FILENO) close(devnull);
            }
            MarkDescriptorsCloseOnExec();
            execv(argv[0], argv.data());
            WriteReport(fds[1], 'E', errno);
            _exit(127);
        }
        if (program < 0)
            WriteReport(fds[1], 'E', errno);
        else
            WriteReport(fds[1], 'P', program);
        _exit(0);
    }
    close(fds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe reaches its end once the program's exec succeeded
    // (close-on-exec) or its process ended.
    Report rep{};
    for (;;) {
        const ssize_t n = read(fds[0], &rep, sizeof rep);
        if (n < 0 && errno == EINTR) continue;
        if (n != ssize_t(sizeof rep)) break;
        if (rep.kind == 'P') {
            result.pid = rep.value;
            result.started = true;
        } else if (rep.kind == 'E') {
            result = StartResult{};
            result.error = rep.value;
            break;
        }
    }
    close(fds[0]);
    return result;
}

bool IsExecutableFile(const std::string& path) {
    if (path.empty() || path.front() != '/') return false;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return access(path.c_str(), X_OK) == 0;
}

bool StartProgram(const ProgramStart& request) {
    if (Starter()) return Starter()(request);
    if (!IsExecutableFile(request.program)) return false;
    return StartProgramDetached(request).started;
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

bool ProcessExists(int pid) {
    if (pid <= 0) return false;
    // /proc/<pid>/stat: "pid (name) S ...": a process that has ended but
    // was not reaped yet (Z) or is being removed (X) no longer counts.
    const int fd = open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[512];
    const ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0) return false;
    const std::string stat(buf, std::size_t(n));
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos || end + 2 >= stat.size()) return false;
    const char state = stat[end + 2];
    return state != 'Z' && state != 'X';
}

}  // namespace os
