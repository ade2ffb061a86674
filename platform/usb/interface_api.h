// The second driver path: devices listed under a device-interface class,
// each with a device path that is opened as a file; an interface handle on
// that file then carries the pipe transfers.
//
// On this system the listing comes from the bus: every device the bus files
// under the class compares equal (as a GUID) to the one asked for. The
// libusb bus has no classes and lists every device under any class asked
// for, with a path "usb#vid_xxxx&pid_xxxx#<bus>-<address>" (lower-case
// digits), so there the device is found by its identifier alone.
//
// The interface functions need the bus library, bound by LoadLibrary; the
// listing and the device files do not.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/usb/error_numbers.h"

namespace winusb {

using FileHandle = std::int64_t;
constexpr FileHandle kInvalidFile = -1;
using InterfaceHandle = std::int64_t;
constexpr InterfaceHandle kNoInterface = -1;

// Pipe transfers have no time-out of their own; the pipe's is this.
constexpr unsigned kPipeTimeoutMs = 5000;

// ---- the library ----
// Binds the bus library; false when it is not available.
bool LoadLibrary();
void FreeLibrary();
bool LibraryLoaded();

// ---- listing device interfaces ----
// Device paths of the present devices listed under `interfaceClass`, in
// the bus's order.
std::vector<std::string> DeviceInterfacePaths(const std::string& interfaceClass);

// ---- device files ----
// Opens the device whose listing has exactly this path; kInvalidFile on
// failure (LastError tells why).
FileHandle CreateFile(const std::string& devicePath);
bool CloseHandle(FileHandle file);

// ---- the interface ----
// Claims interface 0 of the device open on `file`; false when the library
// is not loaded or the claim fails.
bool Initialize(FileHandle file, InterfaceHandle* out);
bool Free(InterfaceHandle iface);
// `pipe` is the endpoint address (0x81 IN, 0x01 OUT). Reads take whole
// packets and copy out at most `length` bytes.
bool ReadPipe(InterfaceHandle iface, std::uint8_t pipe, void* data, std::uint32_t length,
              std::uint32_t* transferred);
bool WritePipe(InterfaceHandle iface, std::uint8_t pipe, const void* data, std::uint32_t length,
               std::uint32_t* transferred);
// Drops IN data held for the pipe.
bool FlushPipe(InterfaceHandle iface, std::uint8_t pipe);

std::uint32_t LastError();

}  // namespace winusb
