// Serial ports (ttyS, ttyUSB, ttyACM and other terminal devices) through
// termios: raw 8-bit input and output, the line settings of a set-up dialog,
// reads that never wait. The port's descriptor can be watched by the event
// loop, so received bytes are read on the GUI thread as they arrive.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <termios.h>

namespace os {

enum class SerialParity { None, Odd, Even, Mark, Space };
enum class SerialStopBits { One, Two };
enum class SerialFlow { None, Hardware, Software };

struct SerialSettings {
    std::string device = "/dev/ttyS0";
    int baud = 9600;
    int dataBits = 8;  // 5..8
    SerialParity parity = SerialParity::None;
    SerialStopBits stopBits = SerialStopBits::One;
    SerialFlow flow = SerialFlow::None;
    bool operator==(const SerialSettings&) const = default;
};

// The terminal settings for a line: raw 8-bit bytes, the speed, data bits,
// parity, stop bits and flow control. False with the reason in `error` for
// a baud rate or size the ports do not take.
bool SerialTermios(const SerialSettings& settings, termios& t, std::string& error);

// The baud rates the ports take, slowest first.
const std::vector<int>& SerialBaudRates();
// The serial devices of this machine ("/dev/ttyUSB0", ...): USB and ACM
// adapters, and the built-in ports the kernel found hardware for.
std::vector<std::string> ListSerialDevices();

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort() { Close(); }
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device with the settings: exclusive use, raw input, DTR and
    // RTS off, whatever was waiting in the input dropped. Anything that is
    // not a terminal device is refused. On failure returns false with the
    // reason in `error`, and the port stays closed.
    bool Open(const SerialSettings& settings, std::string& error);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The open port's descriptor (-1 when closed), for the event loop.
    int Descriptor() const { return fd_; }
    const std::string& Device() const { return device_; }

    enum class ReadResult { Data, Nothing, Lost };
    // Appends every byte waiting now to `out` without waiting. Lost: the
    // device went away or hung up (the port should be closed).
    ReadResult ReadAvailable(std::string& out);
    // Writes all bytes (waiting while the output is full); false on error.
    bool Write(std::string_view bytes);

private:
    int fd_ = -1;
    std::string device_;
};

}  // namespace os
