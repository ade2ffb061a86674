#include "tests/support/pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace test {

PtyPair::PtyPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    char name[128] = {};
    if (::ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("no pseudo-terminal name");
    device_ = name;
    // Until the program opens the device its line discipline would echo
    // and translate what the test sends: raw from the start (the terminal
    // calls on this side reach the device's settings).
    termios t{};
    ::tcgetattr(master_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(master_, TCSANOW, &t);
}

PtyPair::~PtyPair() { HangUp(); }

void PtyPair::Send(std::string_view bytes) {
    while (!bytes.empty() && master_ >= 0) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n <= 0) throw std::runtime_error("pseudo-terminal write failed");
        bytes.remove_prefix(size_t(n));
    }
}

std::string PtyPair::Receive(int ms) {
    std::string out;
    pollfd p{master_, POLLIN, 0};
    while (master_ >= 0 && ::poll(&p, 1, ms) > 0 && (p.revents & POLLIN)) {
        char buf[256];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, size_t(n));
        ms = 50;
    }
    return out;
}

termios PtyPair::DeviceSettings() const {
    // On the test's side, the terminal calls reach the device's settings.
    termios t{};
    ::tcgetattr(master_, &t);
    return t;
}

void PtyPair::HangUp() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

}  // namespace test
