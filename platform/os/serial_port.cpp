/*
 * Turns the set-up dialog's SerialSettings into termios flags, finds this machine's serial devices
 * and wraps one open device in SerialPort. Open sets the line through SetLine and SerialTermios.
 * The event loop then watches Descriptor and calls ReadAvailable, and Write sends through the same
 * non-blocking descriptor. kBauds is the single list of speeds, used by both the settings check
 * and SerialBaudRates.
 */
#include "platform/os/serial_port.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

namespace os {

namespace {

struct BaudCode {
    int baud;
    speed_t code;
};
// BaudToCode and SerialBaudRates both read this table, so a speed added here is both accepted and
// offered.
constexpr BaudCode kBauds[] = {
    {110, B110},       {300, B300},       {600, B600},         {1200, B1200},
    {2400, B2400},     {4800, B4800},     {9600, B9600},       {19200, B19200},
    {38400, B38400},   {57600, B57600},   {115200, B115200},   {230400, B230400},
    {460800, B460800}, {921600, B921600},
};

// Looks for an exact match in order; when none matches, `code` is left as it was.
bool BaudToCode(int baud, speed_t& code) {
    for (const BaudCode& b : kBauds)
        if (b.baud == baud) {
            code = b.code;
            return true;
        }
    return false;
}

}  // namespace

bool SerialTermios(const SerialSettings& s, termios& t, std::string& error) {
    speed_t speed{};
    if (!BaudToCode(s.baud, speed)) {
        error = "unsupported baud rate " + std::to_string(s.baud);
        return false;
    }
    if (s.dataBits < 5 || s.dataBits > 8) {
        error = "unsupported number of data bits " + std::to_string(s.dataBits);
        return false;
    }
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    // Every field set below is cleared first, so an earlier parity or flow setting read by
    // tcgetattr cannot carry over into the new line.
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // dataBits was checked to be 5..8, so the index is 0..3: for example 7 data bits gives index
    // 2, CS7. CREAD turns the receiver on and CLOCAL ignores the modem's carrier line.
    t.c_cflag |= kSizes[s.dataBits - 5] | CREAD | CLOCAL;
    switch (s.parity) {
        case SerialParity::None: break;
        case SerialParity::Odd: t.c_cflag |= PARENB | PARODD; break;
        case SerialParity::Even: t.c_cflag |= PARENB; break;
        case SerialParity::Mark: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
        case SerialParity::Space: t.c_cflag |= PARENB | CMSPAR; break;
    }
    if (s.stopBits == SerialStopBits::Two) t.c_cflag |= CSTOPB;
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    if (s.flow == SerialFlow::Hardware) t.c_cflag |= CRTSCTS;
    if (s.flow == SerialFlow::Software) t.c_iflag |= IXON | IXOFF;
    // With the descriptor non-blocking, a read with nothing there fails
    // with EAGAIN and 0 means the line hung up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return true;
}

namespace {

bool SetLine(int fd, const SerialSettings& s, std::string& error) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // The settings start from the device's current ones, so flags that neither cfmakeraw nor
    // SerialTermios touch keep the device's values.
    if (!SerialTermios(s, t, error)) return false;
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path);
    std::string s;
    std::getline(in, s);
    return s;
}

// Devices "ttyS<n>" exist for every possible built-in port; the kernel
// reports type 0 for a port without hardware.
bool BuiltInPortPresent(const std::string& name) {
    const std::string type = ReadSmallFile("/sys/class/tty/" + name + "/type");
    return !type.empty() && type != "0";
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// "ttyUSB10" after "ttyUSB9".
bool NaturalLess(const std::string& a, const std::string& b) {
    // Splits a name into its text and its trailing number. Only the first nine digits are parsed,
    // which any long can hold, and a name without digits gets -1.
    const auto split = [](const std::string& s) {
        size_t i = s.size();
        while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
        const std::string digits = s.substr(i);
        return std::make_pair(s.substr(0, i), digits.empty() ? -1L : std::stol(digits.substr(0, 9)));
    };
    // Pairs compare the text first, then the number: ttyUSB9 gives (ttyUSB, 9) and ttyUSB10 gives
    // (ttyUSB, 10), so ttyUSB9 comes first.
    return split(a) < split(b);
}

}  // namespace

const std::vector<int>& SerialBaudRates() {
    static const std::vector<int> rates = [] {
        std::vector<int> r;
        for (const BaudCode& b : kBauds) r.push_back(b.baud);
        return r;
    }();
    return rates;
}

std::vector<std::string> ListSerialDevices() {
    std::vector<std::string> names;
    if (DIR* d = ::opendir("/dev")) {
        while (const dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (StartsWith(n, "ttyUSB") || StartsWith(n, "ttyACM") ||
                (StartsWith(n, "ttyS") && BuiltInPortPresent(n)))
                names.push_back(n);
        }
        ::closedir(d);
    }
    // The bare names are sorted before the common /dev/ prefix is added, giving for example
    // ttyACM0, ttyS0, ttyUSB2, ttyUSB10.
    std::sort(names.begin(), names.end(), NaturalLess);
    for (std::string& n : names) n = "/dev/" + n;
    return names;
}

bool SerialPort::Open(const SerialSettings& settings, std::string& error) {
    // Any device that was open is closed first, so a failed Open leaves no port open at all.
    Close();
    error.clear();
    // O_NONBLOCK keeps the open from waiting for a carrier and makes later reads return at once.
    // O_NOCTTY keeps the device from becoming the process's controlling terminal.
    const int fd = ::open(settings.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const auto fail = [&](std::string why) {
        ::close(fd);
        error = std::move(why);
        return false;
    };
    if (!::isatty(fd)) return fail("not a serial device");
    // One user at a time: another program holding the port keeps it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail("the port is in use by another program");
    ::ioctl(fd, TIOCEXCL);
    if (!SetLine(fd, settings, error)) return fail(error);
    // DTR and RTS off (a pseudo-terminal has no modem lines: nothing to do).
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &lines);
    ::tcflush(fd, TCIFLUSH);
    // The descriptor is kept only after every check has passed; until then each failure closes it
    // through fail.
    fd_ = fd;
    device_ = settings.device;
    return true;
}

void SerialPort::Close() {
    if (fd_ < 0) return;
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

// Reads until the driver has nothing more to give. If data arrived before an end or an error, Data
// is returned and the loss shows on the next call.
SerialPort::ReadResult SerialPort::ReadAvailable(std::string& out) {
    if (fd_ < 0) return ReadResult::Lost;
    char buf[512];
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, size_t(n));
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return any ? ReadResult::Data : ReadResult::Nothing;
        // End of input (0) or an error (EIO once a device is unplugged or a
        // pseudo-terminal's other side closed).
        return any ? ReadResult::Data : ReadResult::Lost;
    }
}

bool SerialPort::Write(std::string_view bytes) {
    if (fd_ < 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLOUT, 0};
            // Waits up to one second for room. A timeout or a poll error returns false, even
            // though some of the bytes may already have been written.
            if (::poll(&p, 1, 1000) <= 0) return false;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace os
