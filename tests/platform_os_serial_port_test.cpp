// Serial ports over a pseudo-terminal pair: the line settings, raw bytes
// both ways, what is refused, a hang-up; and the event loop's descriptor
// watch that delivers received bytes on the GUI thread.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/os/serial_port.h"
#include "platform/ui/descriptor_watch.h"
#include "tests/support/headless_app.h"
#include "tests/support/program_fixture.h"
#include "tests/support/pty_pair.h"

namespace {

// One row of the line-settings tests: the settings to apply and the termios values expected back.
// parityBits holds exactly the subset of PARENB, PARODD and CMSPAR that must be set. For example,
// mark parity expects all three and space parity expects only PARENB and CMSPAR.
struct PortLineCase {
    const char* name;
    os::SerialSettings settings;
    speed_t speed;
    tcflag_t size;
    tcflag_t parityBits;  // PARENB, PARODD, CMSPAR as set
    bool twoStops;
    bool rtsCts;
    bool xonXoff;
};
// GoogleTest calls this overload to print a parameter in failure messages, so only the case name
// is shown.
void PrintTo(const PortLineCase& c, std::ostream* os) { *os << c.name; }

// Fills every line field and leaves the device at its default; the open test sets the device
// afterwards.
os::SerialSettings PortLine(int baud, int bits, os::SerialParity p, os::SerialStopBits s, os::SerialFlow f) {
    os::SerialSettings x;
    x.baud = baud;
    x.dataBits = bits;
    x.parity = p;
    x.stopBits = s;
    x.flow = f;
    return x;
}

using P = os::SerialParity;
using S = os::SerialStopBits;
using F = os::SerialFlow;

// Across the five rows each parity appears once, data sizes run from 5 to 8 bits, and every flow
// mode and both stop-bit counts occur, so no setting is checked only in its default form.
const PortLineCase kLines[] = {
    {"default_9600_8N1", PortLine(9600, 8, P::None, S::One, F::None), B9600, CS8, 0, false, false, false},
    {"odd_7_bits_2_stops", PortLine(19200, 7, P::Odd, S::Two, F::None), B19200, CS7, PARENB | PARODD, true, false, false},
    {"even_hardware_flow", PortLine(115200, 8, P::Even, S::One, F::Hardware), B115200, CS8, PARENB, false, true, false},
    {"mark_software_flow", PortLine(1200, 6, P::Mark, S::One, F::Software), B1200, CS6, PARENB | PARODD | CMSPAR, false,
     false, true},
    {"space_5_bits", PortLine(300, 5, P::Space, S::Two, F::None), B300, CS5, PARENB | CMSPAR, true, false, false},
};

class SerialPortLine : public ::testing::TestWithParam<PortLineCase> {};

TEST_P(SerialPortLine, TerminalSettingsOfTheLine) {
    const PortLineCase& c = GetParam();
    termios t{};
    // The termios starts in cooked, flow-controlled form (canonical mode, echo, signals, CR
    // translation, IXANY, RTS/CTS, parity, two stop bits). Each expectation below therefore proves
    // SerialTermios clears what it must, rather than finding the field already empty.
    t.c_lflag = ICANON | ECHO | ISIG;
    t.c_iflag = ICRNL | IXANY;
    t.c_oflag = OPOST;
    t.c_cflag = CRTSCTS | PARENB | CSTOPB;
    std::string error;
    ASSERT_TRUE(os::SerialTermios(c.settings, t, error)) << error;
    EXPECT_EQ(::cfgetispeed(&t), c.speed);
    EXPECT_EQ(::cfgetospeed(&t), c.speed);
    EXPECT_EQ(t.c_cflag & CSIZE, c.size);
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parityBits);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtsCts);
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.xonXoff);
    EXPECT_EQ((t.c_iflag & IXOFF) != 0, c.xonXoff);
    // IXANY must be off in every row, the software-flow one included, so only a start character
    // resumes output, not any byte received.
    EXPECT_EQ(t.c_iflag & IXANY, 0u);
    // CREAD turns the receiver on and CLOCAL ignores modem control lines; both are expected
    // whatever the settings.
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
    // Raw: no echo, no line editing, CR and LF untouched.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
}

// A pseudo-terminal keeps speed, stop bits and flow control (it has no
// parity or size of its own): what the port sets reaches the device.
TEST_P(SerialPortLine, OpenSetsTheDevice) {
    const PortLineCase& c = GetParam();
    test::PtyPair pty;
    os::SerialSettings s = c.settings;
    s.device = pty.Device();
    os::SerialPort port;
    std::string error;
    ASSERT_TRUE(port.Open(s, error)) << error;
    // The settings are read back from the device side of the pair, so this checks what Open
    // applied to the device rather than what it computed.
    const termios t = pty.DeviceSettings();
    EXPECT_EQ(::cfgetispeed(&t), c.speed);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtsCts);
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.xonXoff);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
}

// The name generator makes each row's name the test suffix, e.g.
// Lines/SerialPortLine.OpenSetsTheDevice/odd_7_bits_2_stops.
INSTANTIATE_TEST_SUITE_P(Lines, SerialPortLine, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SerialPort, BytesBothWaysUnchanged) {
    test::PtyPair pty;
    os::SerialPort port;
    std::string error;
    os::SerialSettings s;
    s.device = pty.Device();
    ASSERT_TRUE(port.Open(s, error)) << error;
    EXPECT_EQ(port.Device(), pty.Device());
    std::string got;
    // Nothing has been sent yet, so the read must return Nothing at once instead of waiting for
    // data.
    EXPECT_EQ(port.ReadAvailable(got), os::SerialPort::ReadResult::Nothing);
    // The explicit length of 15 keeps the NUL and the bytes after it. Without it the string would
    // end at the NUL. The bytes include CR, LF and control bytes that a cooked terminal would
    // alter or act on.
    const std::string sent = std::string("1\t1000\t5\t0\r\n\x00\xff\x03", 15);
    pty.Send(sent);
    // The bytes may arrive over several reads, and ReadAvailable adds them to got. The loop polls
    // up to 100 times 10 ms apart, about one second, and stops as soon as all 15 bytes are in.
    for (int tries = 0; tries < 100 && got.size() < sent.size(); ++tries) {
        ::usleep(10000);
        port.ReadAvailable(got);
    }
    EXPECT_EQ(got, sent);
    ASSERT_TRUE(port.Write("ok\r\n"));
    EXPECT_EQ(pty.Receive(2000), "ok\r\n");
}

TEST(SerialPort, RefusedDevicesAndSettings) {
    test::TempHome home;
    const std::string file = home.Path() + "/not-a-port";
    // A regular file that can be opened and holds data must still be refused, because it is not a
    // serial device.
    test::WriteFile(file, "1\t1000\t5\t0\r");
    test::PtyPair pty;
    const struct {
        const char* name;
        std::string device;
        int baud;
        int bits;
        const char* error;
    } cases[] = {
        {"plain file", file, 9600, 8, "not a serial device"},
        {"missing", "/dev/no-such-tty", 9600, 8, "No such file"},
        {"odd baud rate", pty.Device(), 12345, 8, "unsupported baud rate 12345"},
        {"nine data bits", pty.Device(), 9600, 9, "unsupported number of data bits 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        os::SerialSettings s;
        s.device = c.device;
        s.baud = c.baud;
        s.dataBits = c.bits;
        os::SerialPort port;
        std::string error;
        EXPECT_FALSE(port.Open(s, error));
        // Only a substring is required, so the system's wording for a missing file can sit
        // anywhere in the message.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A failed Open leaves the port closed with descriptor -1, whichever check refused it.
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(port.Descriptor(), -1);
    }
}

TEST(SerialPort, OnlyOneUserAtATime) {
    test::PtyPair pty;
    os::SerialSettings s;
    s.device = pty.Device();
    os::SerialPort first, second;
    std::string error;
    ASSERT_TRUE(first.Open(s, error)) << error;
    // The second object is refused while the first holds the device. After Close the same call
    // succeeds, so closing releases the claim.
    EXPECT_FALSE(second.Open(s, error));
    first.Close();
    EXPECT_TRUE(second.Open(s, error)) << error;
}

TEST(SerialPort, HangUpIsReportedAsLost) {
    test::PtyPair pty;
    os::SerialSettings s;
    s.device = pty.Device();
    os::SerialPort port;
    std::string error;
    ASSERT_TRUE(port.Open(s, error)) << error;
    pty.HangUp();
    std::string got;
    // A hang-up must read as Lost, not Nothing, so a vanished device is told apart from an idle
    // one.
    EXPECT_EQ(port.ReadAvailable(got), os::SerialPort::ReadResult::Lost);
}

TEST(SerialPort, DeviceListHoldsOnlySerialDevices) {
    for (const std::string& d : os::ListSerialDevices()) {
        // rfind with position 0 is a prefix test. On a machine with no such devices the list is
        // empty and the loop checks nothing.
        const bool known = d.rfind("/dev/ttyS", 0) == 0 || d.rfind("/dev/ttyUSB", 0) == 0 || d.rfind("/dev/ttyACM", 0) == 0;
        EXPECT_TRUE(known) << d;
    }
}

// ---- the event loop's descriptor watch ----

class DescriptorWatches : public ::testing::Test {
protected:
    // The pipe gives a read end fds_[0] to watch and a write end fds_[1] that makes it readable.
    // Throwing if it cannot be made keeps a test from running on descriptors -1.
    DescriptorWatches() {
        if (::pipe(fds_) != 0) throw std::runtime_error("pipe");
    }
    ~DescriptorWatches() override {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    void Put(const char* s) { ASSERT_GT(::write(fds_[1], s, strlen(s)), 0); }
    // Take makes one read of up to 64 bytes, so a single Put of a few bytes is drained by one
    // callback and the pipe is then empty.
    std::string Take() {
        char buf[64];
        const ssize_t n = ::read(fds_[0], buf, sizeof buf);
        return n > 0 ? std::string(buf, size_t(n)) : std::string();
    }
    test::HeadlessApp app;
    int fds_[2] = {-1, -1};
};

TEST_F(DescriptorWatches, CallbackRunsFromTheLoopWhileSomethingIsThere) {
    std::string got;
    ui::DescriptorWatch w;
    ASSERT_TRUE(w.Start(fds_[0], [&] { got += Take(); }));
    // ProcessPending reports whether it ran anything; the pipe is empty, so it must be false.
    EXPECT_FALSE(app.app().ProcessPending());
    Put("abc");
    EXPECT_TRUE(app.app().ProcessPending());
    EXPECT_EQ(got, "abc");
    // The callback drained the pipe, so nothing is left to dispatch: the watch fires only while
    // data waits.
    EXPECT_FALSE(app.app().ProcessPending());
    // Waiting in real time for the other side.
    Put("d");
    // AwaitDescriptors must block until the pipe becomes readable and run the callback itself,
    // since got already holds "d" on the next line.
    EXPECT_TRUE(app.backend().AwaitDescriptors(1000));
    EXPECT_EQ(got, "abcd");
    w.Stop();
    Put("e");
    // After Stop the unread "e" triggers nothing.
    EXPECT_FALSE(app.app().ProcessPending());
    EXPECT_EQ(got, "abcd");
}

TEST_F(DescriptorWatches, CallbackMayEndItsOwnWatchAndAnothers) {
    ui::DescriptorWatch first, second;
    int firstCalls = 0, secondCalls = 0;
    // The first callback stops both watches in the middle of a dispatch. The second watches the
    // same descriptor and must not run afterwards, even though "x" stays unread in the pipe.
    ASSERT_TRUE(first.Start(fds_[0], [&] {
        ++firstCalls;
        first.Stop();
        second.Stop();
    }));
    ASSERT_TRUE(second.Start(fds_[0], [&] { ++secondCalls; }));
    Put("x");
    app.app().ProcessPending();
    // The second pass shows the unread byte does not revive either stopped watch.
    app.app().ProcessPending();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    // A count of zero means both Stop calls removed their registrations from the backend.
    EXPECT_EQ(app.backend().WatchedDescriptors(), 0);
}

TEST_F(DescriptorWatches, EndsWithItsObject) {
    {
        ui::DescriptorWatch w;
        ASSERT_TRUE(w.Start(fds_[0], [] {}));
        EXPECT_EQ(app.backend().WatchedDescriptors(), 1);
    }
    // Leaving the scope ends the watch without any Stop call.
    EXPECT_EQ(app.backend().WatchedDescriptors(), 0);
    ui::DescriptorWatch invalid;
    // A negative descriptor is refused by Start.
    EXPECT_FALSE(invalid.Start(-1, [] {}));
}

}  // namespace
