// The USB bus as the program sees it: devices found by vendor and product
// number, opened, one interface claimed, bulk transfers with a time-out.
// The system bus is libusb-1.0 bound at run time (libusb_bus.h); tests put
// an emulated instrument in its place through SetCurrentBus.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace usb {

// Outcome of a bus operation. NoDevice is what a vanished device gives on
// every call made through a handle that was open on it.
enum class Error {
    Ok,
    Timeout,
    NoDevice,
    NotFound,
    Access,
    Busy,
    Stall,
    Overflow,
    Io,
    Unavailable,  // the bus library is not loaded
    Other,
};
const char* ErrorName(Error e);

// Every IN transfer asks the device for whole packets of this size.
constexpr int kPacketSize = 64;

// The device-interface class the program's settings name by default (a
// placeholder, not a class of the instrument's own). Buses that file devices
// under classes (the emulated one in the tests) use it as their default.
// The libusb bus has no classes at all: it lists every device under
// whatever class is asked for (DeviceInfo::anyInterfaceClass), so on this
// system the instrument is found by its vendor and product numbers alone.
inline constexpr const char* kDefaultInterfaceClass = "{8c4f2a61-3d7e-4b95-a1c0-5e9f7d2b6a48}";

struct DeviceInfo {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    // Bus-unique location that Open takes, e.g. "001-004" (bus, address).
    std::string location;
    // The device is offered to the pipe API (the first driver path).
    bool pipeApi = true;
    // Device-interface class (a GUID in braces) under which the device is
    // listed for the second driver path; empty when it is not listed.
    std::string interfaceClass;
    // Listed under every class asked for (a bus without classes).
    bool anyInterfaceClass = false;
    // The device path of that listing; it carries "vid_xxxx&pid_xxxx".
    std::string interfacePath;
};

// An open device. Destroying it releases a claimed interface and closes it.
class DeviceHandle {
public:
    virtual ~DeviceHandle() = default;
    virtual Error ClaimInterface(int number) = 0;
    // One bulk transfer on `endpoint` (bit 7 set: IN). `transferred` gets the
    // bytes moved, also when the result is an error such as Timeout.
    virtual Error BulkTransfer(std::uint8_t endpoint, std::uint8_t* data, int length,
                               int* transferred, unsigned timeoutMs) = 0;
    // Drops IN data the bus layer may hold for `endpoint`. The libusb bus
    // keeps none between transfers, so this only tells an emulated device.
    virtual void FlushIn(std::uint8_t endpoint) { (void)endpoint; }
};

class Bus {
public:
    virtual ~Bus() = default;
    // Binds the bus's system library; false when it cannot be loaded.
    virtual bool Load() = 0;
    virtual bool Loaded() const = 0;
    // Lets go of the library once no device is open on it any more.
    virtual void Unload() = 0;
    // The devices present now (loads the library when needed).
    virtual std::vector<DeviceInfo> Devices() = 0;
    virtual Error Open(const std::string& location, std::unique_ptr<DeviceHandle>* out) = 0;
};

// The bus every driver call uses: the one set by SetCurrentBus, else the
// system libusb bus.
Bus& CurrentBus();
// nullptr goes back to the system bus. The caller keeps ownership.
void SetCurrentBus(Bus* bus);

// "vid_xxxx&pid_xxxx" (hexadecimal digits in either case) -> the numbers.
struct DeviceId {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};
std::optional<DeviceId> ParseDeviceId(const std::string& text);
// "vid_xxxx&pid_xxxx" with lower-case digits.
std::string FormatDeviceId(std::uint16_t vendorId, std::uint16_t productId);
// The device path under which a device is listed for its interface class:
// "usb#vid_xxxx&pid_xxxx#<location>#<class>", without "#<class>" when the
// class is empty (a device listed under every class).
std::string MakeInterfacePath(std::uint16_t vendorId, std::uint16_t productId,
                              const std::string& location, const std::string& interfaceClass);
// GUIDs compare without regard to case and to surrounding braces.
bool SameInterfaceClass(const std::string& a, const std::string& b);

// An IN transfer of `length` bytes into `data`, read from the device as
// whole packets: the request to the bus is rounded up to a multiple of
// kPacketSize (a scratch buffer holds the packet when the caller's is
// shorter) and only the first `length` bytes are copied out.
Error ReadPackets(DeviceHandle& dev, std::uint8_t endpoint, std::uint8_t* data, int length,
                  int* transferred, unsigned timeoutMs);

}  // namespace usb
