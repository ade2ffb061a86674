#include "platform/os/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "common/module_state.h"

namespace os {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t g_signal = 0;
// Written by the handler, read by the event loop; both ends non-blocking.
int g_pipe[2] = {-1, -1};
bool g_installed = false;
// Back to the default handlers, no signal noted, the pipe closed.
const bool kSignalsKept = module_state::Register([] { RemoveTerminationSignals(); });

void OnTerminationSignal(int sig) {
    if (g_signal != 0) {
        // Asked again while the first request is being handled: end now.
        std::signal(sig, SIG_DFL);
        std::raise(sig);  // delivered when this handler returns
        return;
    }
    g_signal = sig;
    const int saved = errno;
    if (g_pipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
    }
    errno = saved;
}

void ClosePipe() {
    for (int& fd : g_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

}  // namespace

bool InstallTerminationSignals() {
    if (g_installed) return true;
    if (pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    struct sigaction sa {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    // While one of them is handled the others wait, so the "second signal"
    // test in the handler sees a finished first one.
    for (int s : kSignals) sigaddset(&sa.sa_mask, s);
    sa.sa_flags = SA_RESTART;
    bool ok = true;
    for (int s : kSignals) ok = sigaction(s, &sa, nullptr) == 0 && ok;
    g_installed = true;
    return ok;
}

void RemoveTerminationSignals() {
    if (g_installed)
        for (int s : kSignals) std::signal(s, SIG_DFL);
    g_installed = false;
    g_signal = 0;
    ClosePipe();
}

int TerminationSignal() { return g_signal; }

int TerminationSignalFd() { return g_pipe[0]; }

void DrainTerminationSignalFd() {
    if (g_pipe[0] < 0) return;
    char buf[64];
    while (read(g_pipe[0], buf, sizeof buf) > 0) {
    }
}

}  // namespace os
