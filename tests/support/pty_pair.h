// A pseudo-terminal pair standing in for a serial line: the program opens
// the device path of one side, the test writes and reads on the other.
#pragma once
#include <string>
#include <string_view>

#include <termios.h>

namespace test {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // The device the program opens ("/dev/pts/N").
    const std::string& Device() const { return device_; }
    // The test's side: bytes written here arrive at the device.
    void Send(std::string_view bytes);
    // Waits up to `ms` of real time for bytes from the device.
    std::string Receive(int ms);
    // The device's line settings as the program set them.
    termios DeviceSettings() const;
    // Closes the test's side: the device hangs up.
    void HangUp();

private:
    int master_ = -1;
    std::string device_;
};

}  // namespace test
