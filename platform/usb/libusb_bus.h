// The system bus: libusb-1.0, loaded with dlopen("libusb-1.0.so.0") the
// first time it is needed, used through its synchronous API. When the
// library is not installed the bus lists no devices and Load is false.
#pragma once
#include <memory>

#include "platform/usb/bus.h"

namespace usb {

struct LibusbLibrary;  // the bound library and its context

// How the bus lists a device: offered to the pipe API, and listed for the
// second driver path under every class (libusb knows no device-interface
// classes), with the path "usb#vid_xxxx&pid_xxxx#<location>".
DeviceInfo DescribeLibusbDevice(std::uint16_t vendorId, std::uint16_t productId,
                                const std::string& location);

class LibusbBus : public Bus {
public:
    LibusbBus();
    ~LibusbBus() override;

    bool Load() override;
    bool Loaded() const override;
    void Unload() override;
    std::vector<DeviceInfo> Devices() override;
    Error Open(const std::string& location, std::unique_ptr<DeviceHandle>* out) override;

private:
    // Open devices share the library, so it stays bound until the last one
    // is closed even when Unload comes first.
    std::shared_ptr<LibusbLibrary> lib_;
    bool loadFailed_ = false;
};

}  // namespace usb
