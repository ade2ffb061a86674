// The USB link to the instrument: the two driver paths, detection and
// opening, the general transfer routines and the loss of the device.
//
// The first path (the pipe API) is used when it counts at least one
// instrument with DeviceIdentity.IdString; otherwise the second (the device-interface
// API, bound at run time) on a device path found under DeviceIdentity.InterfaceGuid.
// The path is chosen once, when the device is opened; DeviceLink.UsingInterfaceApi tells
// every transfer which calls to make.
#pragma once
#include <cstdint>

#include "common/scope_state.h"
#include "common/module_state.h"
#include "device/device_settings.h"
#include "platform/usb/interface_api.h"
#include "platform/usb/pipe_api.h"

// The handles of both paths and the counts of the last transfers.
struct UsbHandlesT {
    // First path: the two pipe handles (-1 = closed).
    std::int32_t Write = -1;
    std::int32_t Read = -1;
    // Counts of the last transfers (kept, never examined).
    std::uint32_t BytesWritten = 0;
    std::uint32_t BytesRead = 0;
    // Second path: whether its library is bound, the device file and the
    // interface opened on it.
    byte InterfaceApiBound = 0;
    winusb::FileHandle DeviceFile = winusb::kInvalidFile;
    winusb::InterfaceHandle Interface = winusb::kNoInterface;
};
inline UsbHandlesT UsbHandles;
inline const bool kUsbLinkKept = module_state::Keep(UsbHandles);

// Endpoints: every write goes to OUT 0x01, every read comes from IN 0x81;
// the pipe API names endpoint 1 for both directions.
constexpr std::uint8_t kOutPipe = 0x01;
constexpr std::uint8_t kInPipe = 0x81;
inline constexpr const char* kPipeEndpointName = "\\MCHP_EP1";

// Binds the second path's library (once, before any window exists); when it
// is missing only the first path can open the device. FreeWinUsbLibrary runs
// at program end.
void LoadWinUsbDll();
void FreeWinUsbLibrary();

// Detection and opening; the outcome is in DeviceLink.Open, DeviceLink.UsingInterfaceApi and
// DeviceLink.Failed. DetectInstrument: start-up; DetectInstrumentAndCalibrate: calibrate; DetectInstrumentAgain: hardware setup.
void DetectInstrument();
void DetectInstrumentAndCalibrate();
void DetectInstrumentAgain();

// Opening on one path: 0, or -1 when it failed (nothing then stays open).
int OpenDeviceW();
int OpenDeviceH();
// Finds the device paths under DeviceIdentity.InterfaceGuid holding DeviceIdentity.IdString
// (case-sensitive) and opens the last one into DeviceFileHandle; true when
// any matched, even if opening it failed.
bool OpenDevicePath();

// General transfers; nothing is sent or read unless DeviceLink.Open is 1. A
// failed write or read runs CheckInvalidHandle. A read fills
// `count` with the bytes received and clears the rest of the `length`
// bytes, so a read that brought nothing never leaves an earlier answer in
// the buffer.
void MPUSBWrite(std::int32_t handle, const std::uint8_t* buffer, std::uint32_t length,
                std::uint32_t& count, std::uint32_t timeoutMs);
void MPUSBRead(std::int32_t handle, std::uint8_t* buffer, std::uint32_t length,
               std::uint32_t& count, std::uint32_t timeoutMs);

// After a failed transfer on the open link: when the error says the device
// is gone (an invalid handle), close the link, stop Run and Single the way
// their buttons do (the status shows "Stopped") and show "Orvex
// disconnected." once. Any other error (a time-out) changes nothing. Later
// transfers are skipped until a detection opens the device again.
void CheckInvalidHandle();

// The transfer rules for the dedicated senders and readers: the open path's
// calls on the link's own handles. `checkLost`: a failed write runs
// CheckInvalidHandle (commands do, the FPGA block and the closing command
// do not); a failed read always does. `flush`: on the second path the IN
// pipe is flushed after the read. Reads clear what they did not fill, as
// MPUSBRead does, and return the count.
void SendToDevice(const std::uint8_t* data, std::uint32_t length, std::uint32_t timeoutMs,
                  bool checkLost = true);
std::uint32_t ReadFromDevice(std::uint8_t* data, std::uint32_t length, std::uint32_t timeoutMs,
                             bool flush = true);

// Closes whatever the link holds open on either path and clears DeviceLink.Open
// and DeviceLink.UsingInterfaceApi; sends nothing.
void CloseLinkHandles();
// Program end: when DeviceLink.Open, sends the closing command 0x14 and closes
// the link.
void CloseDeviceLink();
