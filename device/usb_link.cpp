/*
 * Opens, uses and closes the link to the instrument over either of two driver paths. OpenDeviceW
 * opens the device file that OpenDevicePath finds and initialises the interface on it, while
 * OpenDeviceH opens a write pipe and a read pipe; each sets DeviceLink.Open only when every handle
 * it needs opened, and closes what it opened otherwise. Every transfer first checks
 * DeviceLink.Open, picks its calls by DeviceLink.UsingInterfaceApi and, on failure, lets
 * CheckInvalidHandle judge the path's last error. UsbHandles holds all handles and counts, and
 * CloseLinkHandles returns every one of them to its closed value.
 */
#include "device/usb_link.h"

#include <cstdlib>
#include <cstring>

#include "common/scope_state.h"
#include "device/link_main_window.h"

// ---- the second path's library ----

void LoadWinUsbDll() {
    // After a successful bind, further calls do nothing; after a failed load, each call tries
    // again.
    if (UsbHandles.InterfaceApiBound) return;
    if (!winusb::LoadLibrary()) return;
    UsbHandles.InterfaceApiBound = 1;
    // The exit handler is registered at most once per run, even if the library is freed and bound
    // again.
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(FreeWinUsbLibrary);
    }
}

void FreeWinUsbLibrary() {
    if (!UsbHandles.InterfaceApiBound) return;
    // The flag is cleared before the library is freed, so from here on OpenDeviceW refuses the
    // second path.
    UsbHandles.InterfaceApiBound = 0;
    winusb::FreeLibrary();
}

// ---- opening ----

namespace {

void CloseDeviceFile() {
    if (UsbHandles.DeviceFile != winusb::kInvalidFile) winusb::CloseHandle(UsbHandles.DeviceFile);
    UsbHandles.DeviceFile = winusb::kInvalidFile;
}

}  // namespace

bool OpenDevicePath() {
    // A file left from an earlier attempt is not in use (the link is closed).
    CloseDeviceFile();
    bool found = false;
    for (const std::string& path : winusb::DeviceInterfacePaths(DeviceIdentity.InterfaceGuid)) {
        // This is a plain substring search, so the case of DeviceIdentity.IdString must match the
        // path exactly.
        if (path.find(DeviceIdentity.IdString) == std::string::npos) continue;
        // Several matches: the last one is used, earlier ones are closed.
        CloseDeviceFile();
        UsbHandles.DeviceFile = winusb::CreateFile(path);
        // found is set even when CreateFile fails, so the caller only learns that a path matched.
        found = true;
    }
    return found;
}

int OpenDeviceW() {
    if (!OpenDevicePath()) return -1;
    // The file was opened without the library; it is closed so that a failed attempt leaves
    // nothing open.
    if (!UsbHandles.InterfaceApiBound) {
        CloseDeviceFile();
        return -1;
    }
    if (!winusb::Initialize(UsbHandles.DeviceFile, &UsbHandles.Interface)) {
        // The interface handle is reset and the file closed, so CloseLinkHandles later finds
        // nothing from this attempt.
        UsbHandles.Interface = winusb::kNoInterface;
        CloseDeviceFile();
        return -1;
    }
    DeviceLink.Open = 1;
    DeviceLink.UsingInterfaceApi = 1;
    return 0;
}

int OpenDeviceH() {
    const mpusbapi::Handle w =
        mpusbapi::Open(0, DeviceIdentity.IdString, kPipeEndpointName, mpusbapi::kDirWrite, 0);
    const mpusbapi::Handle r =
        mpusbapi::Open(0, DeviceIdentity.IdString, kPipeEndpointName, mpusbapi::kDirRead, 0);
    if (w == mpusbapi::kInvalidHandle || r == mpusbapi::kInvalidHandle) {
        // Neither handle is kept; the one that opened is closed.
        if (w != mpusbapi::kInvalidHandle) mpusbapi::Close(w);
        if (r != mpusbapi::kInvalidHandle) mpusbapi::Close(r);
        return -1;
    }
    // DeviceLink.UsingInterfaceApi is left as it is; transfers take the pipe calls only while it
    // is 0.
    DeviceLink.Open = 1;
    UsbHandles.Write = w;
    UsbHandles.Read = r;
    return 0;
}

// ---- closing ----

namespace {

void ClosePipes() {
    if (UsbHandles.Write != mpusbapi::kInvalidHandle) mpusbapi::Close(UsbHandles.Write);
    if (UsbHandles.Read != mpusbapi::kInvalidHandle) mpusbapi::Close(UsbHandles.Read);
    UsbHandles.Write = mpusbapi::kInvalidHandle;
    UsbHandles.Read = mpusbapi::kInvalidHandle;
}

void FreeInterface() {
    if (UsbHandles.Interface != winusb::kNoInterface) winusb::Free(UsbHandles.Interface);
    UsbHandles.Interface = winusb::kNoInterface;
    CloseDeviceFile();
}

}  // namespace

// Each handle is reset after it is closed, so a second call closes nothing.
void CloseLinkHandles() {
    ClosePipes();
    FreeInterface();
    DeviceLink.Open = 0;
    DeviceLink.UsingInterfaceApi = 0;
}

void CloseDeviceLink() {
    if (!DeviceLink.Open) return;
    const std::uint8_t off = 0x14;
    // checkLost is false so a failing closing command cannot run CheckInvalidHandle and show the
    // disconnect message at program end.
    SendToDevice(&off, 1, 10, /*checkLost=*/false);
    CloseLinkHandles();
}

void CheckInvalidHandle() {
    // The error of the path the failed transfer went through; a handle of
    // the open link is valid until the device vanishes under it.
    const std::uint32_t error = DeviceLink.UsingInterfaceApi ? winusb::LastError() : mpusbapi::LastError();
    // A time-out or any other error leaves the link open, and a call after the link has closed
    // returns here, so the message is not shown twice.
    if (!DeviceLink.Open || error != usb::kErrorInvalidHandle) return;
    // Closed before anything else runs: the message box lets timers run,
    // and their transfers must find the link closed.
    CloseLinkHandles();
    StopAcquisitionAfterLinkLoss();
    // A calibration reports the loss itself, in its one warning.
    if (!SelfCalibration.Running) ShowLinkMessage("Orvex disconnected.", 163);
}

// ---- transfers ----

namespace {

void ClearUnread(std::uint8_t* buffer, std::uint32_t length, std::uint32_t count) {
    // With length 64 and count 10, bytes 10..63 are zeroed; a count of 0 clears the whole buffer,
    // and count == length clears nothing.
    if (count < length) std::memset(buffer + count, 0, length - count);
}

}  // namespace

void MPUSBWrite(std::int32_t handle, const std::uint8_t* buffer, std::uint32_t length,
                std::uint32_t& count, std::uint32_t timeoutMs) {
    // count is zeroed first, so a skipped or failed write reports nothing written.
    count = 0;
    if (!DeviceLink.Open) return;
    // On the interface path, `handle` and `timeoutMs` are not used: the write goes to kOutPipe on
    // UsbHandles.Interface.
    const bool written = DeviceLink.UsingInterfaceApi
                             ? winusb::WritePipe(UsbHandles.Interface, kOutPipe, buffer, length, &count)
                             : mpusbapi::Write(handle, buffer, length, &count, timeoutMs) != 0;
    if (!written) CheckInvalidHandle();
}

void MPUSBRead(std::int32_t handle, std::uint8_t* buffer, std::uint32_t length,
               std::uint32_t& count, std::uint32_t timeoutMs) {
    count = 0;
    if (DeviceLink.Open) {
        if (DeviceLink.UsingInterfaceApi) {
            if (!winusb::ReadPipe(UsbHandles.Interface, kInPipe, buffer, length, &count))
                CheckInvalidHandle();
            // CheckInvalidHandle may just have closed the link and freed the interface, so the
            // flush runs only while the link is still open.
            if (DeviceLink.Open) winusb::FlushPipe(UsbHandles.Interface, kInPipe);
        } else if (!mpusbapi::Read(handle, buffer, length, &count, timeoutMs)) {
            CheckInvalidHandle();
        }
    }
    // This also runs when the link is closed; count is then 0 and the whole buffer is cleared.
    ClearUnread(buffer, length, count);
}

void SendToDevice(const std::uint8_t* data, std::uint32_t length, std::uint32_t timeoutMs,
                  bool checkLost) {
    UsbHandles.BytesWritten = 0;
    if (!DeviceLink.Open) return;
    const bool written =
        DeviceLink.UsingInterfaceApi ? winusb::WritePipe(UsbHandles.Interface, kOutPipe, data, length, &UsbHandles.BytesWritten)
                    : mpusbapi::Write(UsbHandles.Write, data, length, &UsbHandles.BytesWritten, timeoutMs) != 0;
    if (!written && checkLost) CheckInvalidHandle();
}

std::uint32_t ReadFromDevice(std::uint8_t* data, std::uint32_t length, std::uint32_t timeoutMs,
                             bool flush) {
    UsbHandles.BytesRead = 0;
    if (DeviceLink.Open) {
        if (DeviceLink.UsingInterfaceApi) {
            if (!winusb::ReadPipe(UsbHandles.Interface, kInPipe, data, length, &UsbHandles.BytesRead))
                CheckInvalidHandle();
            // The flush also waits until the link is still open, for the same reason as in
            // MPUSBRead.
            if (flush && DeviceLink.Open) winusb::FlushPipe(UsbHandles.Interface, kInPipe);
        } else if (!mpusbapi::Read(UsbHandles.Read, data, length, &UsbHandles.BytesRead, timeoutMs)) {
            CheckInvalidHandle();
        }
    }
    ClearUnread(data, length, UsbHandles.BytesRead);
    return UsbHandles.BytesRead;
}
