/*
 * Provides a file-and-interface USB API over the shared bus. DeviceInterfacePaths lists device
 * paths, CreateFile opens the device listed with a path and returns a file handle, and Initialize
 * claims interface 0 on that file and returns an interface handle. ReadPipe, WritePipe and
 * FlushPipe reach the device through the interface handle. Two tables hold the state: file handles
 * own the open devices, and interface handles map to their file, so closing a file drops its
 * interfaces too. Failures set a per-thread error number for LastError, and the interface calls
 * need LoadLibrary to have succeeded.
 */
#include "platform/usb/interface_api.h"

#include <map>
#include <memory>

#include "common/module_state.h"
#include "platform/usb/bus.h"

namespace winusb {

namespace {

// Kept per thread, so one thread's failure never overwrites the number another thread is about to
// read. Only failing calls set it; a success leaves the previous value.
thread_local std::uint32_t t_lastError = usb::kErrorSuccess;
// Set by LoadLibrary and cleared by FreeLibrary. While it is false, Initialize and every call that
// goes through DeviceOf fail.
bool g_loaded = false;

// Owns the open device, so erasing the entry from Files destroys the handle.
struct DeviceFile {
    std::unique_ptr<usb::DeviceHandle> device;
};

// Built on first use, so the table exists whenever a call reaches it, whatever the static
// initialisation order.
std::map<FileHandle, DeviceFile>& Files() {
    static std::map<FileHandle, DeviceFile> files;
    return files;
}
// Interface handle -> the file it was made on.
std::map<InterfaceHandle, FileHandle>& Interfaces() {
    static std::map<InterfaceHandle, FileHandle> ifaces;
    return ifaces;
}
// One counter serves both tables, so a file handle never equals an interface handle. Both stay
// positive and never collide with kInvalidFile or kNoInterface (-1).
std::int64_t g_nextHandle = 0x100;
// The registered callback empties both tables, which destroys every open device, and resets this
// thread's error. The flag and the counter go to Keep instead.
const bool kInterfacesKept = module_state::Keep(g_loaded, g_nextHandle) && module_state::Register([] {
    Interfaces().clear();
    Files().clear();
    t_lastError = usb::kErrorSuccess;
});

bool Fail(std::uint32_t err) {
    t_lastError = err;
    return false;
}

// Follows an interface handle to its file and then to that file's device. Returns null when the
// library is not loaded, the interface is unknown or its file is gone.
usb::DeviceHandle* DeviceOf(InterfaceHandle iface) {
    if (!g_loaded) return nullptr;
    auto it = Interfaces().find(iface);
    if (it == Interfaces().end()) return nullptr;
    auto f = Files().find(it->second);
    return f == Files().end() ? nullptr : f->second.device.get();
}

}  // namespace

bool LoadLibrary() {
    // A failed load leaves g_loaded false, so the next call asks the bus again.
    if (!g_loaded) g_loaded = usb::CurrentBus().Load();
    return g_loaded;
}

void FreeLibrary() {
    if (!g_loaded) return;
    // Files opened earlier stay in Files, but with the flag false they cannot be reached through
    // interface handles until LoadLibrary succeeds again.
    g_loaded = false;
    usb::CurrentBus().Unload();
}

bool LibraryLoaded() { return g_loaded; }

std::vector<std::string> DeviceInterfacePaths(const std::string& interfaceClass) {
    std::vector<std::string> out;
    // A device counts under any class when the bus marks it anyInterfaceClass; otherwise its class
    // must match by SameInterfaceClass. Devices without a path are skipped, since CreateFile could
    // not find them.
    for (auto& d : usb::CurrentBus().Devices())
        if ((d.anyInterfaceClass || usb::SameInterfaceClass(d.interfaceClass, interfaceClass)) &&
            !d.interfacePath.empty())
            out.push_back(d.interfacePath);
    return out;
}

FileHandle CreateFile(const std::string& devicePath) {
    auto& bus = usb::CurrentBus();
    // Takes the first listed device whose path matches exactly. The bus then opens it by its
    // location, not by the path.
    for (auto& d : bus.Devices()) {
        if (d.interfacePath != devicePath) continue;
        DeviceFile f;
        const usb::Error e = bus.Open(d.location, &f.device);
        if (e != usb::Error::Ok) {
            Fail(usb::ToSystemError(e));
            return kInvalidFile;
        }
        // The number is taken only after the open succeeds, so failed opens use up no handles.
        const FileHandle h = g_nextHandle++;
        Files()[h] = std::move(f);
        return h;
    }
    Fail(usb::kErrorFileNotFound);
    return kInvalidFile;
}

bool CloseHandle(FileHandle file) {
    // Dropping the file destroys its device. The loop then removes every interface made on it, so
    // those handles become unknown rather than pointing at a closed device.
    if (Files().erase(file) == 0) return Fail(usb::kErrorInvalidHandle);
    for (auto it = Interfaces().begin(); it != Interfaces().end();)
        it = it->second == file ? Interfaces().erase(it) : std::next(it);
    return true;
}

bool Initialize(FileHandle file, InterfaceHandle* out) {
    *out = kNoInterface;
    if (!g_loaded) return Fail(usb::kErrorModNotFound);
    auto f = Files().find(file);
    if (f == Files().end()) return Fail(usb::kErrorInvalidHandle);
    // Each call claims again. Several interface handles can be made on one file, and all of them
    // map to it.
    const usb::Error e = f->second.device->ClaimInterface(0);
    if (e != usb::Error::Ok) return Fail(usb::ToSystemError(e));
    const InterfaceHandle h = g_nextHandle++;
    Interfaces()[h] = file;
    *out = h;
    return true;
}

bool Free(InterfaceHandle iface) {
    // Only forgets the handle; the file and its device stay open until CloseHandle.
    if (Interfaces().erase(iface) == 0) return Fail(usb::kErrorInvalidHandle);
    return true;
}

bool ReadPipe(InterfaceHandle iface, std::uint8_t pipe, void* data, std::uint32_t length,
              std::uint32_t* transferred) {
    *transferred = 0;
    usb::DeviceHandle* dev = DeviceOf(iface);
    // Bit 7 of the endpoint address marks an IN endpoint, so 0x81 passes and 0x01 fails. A wrong
    // direction reports the same error as an unknown handle.
    if (!dev || (pipe & 0x80) == 0) return Fail(usb::kErrorInvalidHandle);
    int done = 0;
    // `transferred` is set before the error check, so a partial read is reported along with the
    // failure.
    const usb::Error e = usb::ReadPackets(*dev, pipe, static_cast<std::uint8_t*>(data),
                                          static_cast<int>(length), &done, kPipeTimeoutMs);
    *transferred = static_cast<std::uint32_t>(done);
    if (e != usb::Error::Ok) return Fail(usb::ToSystemError(e));
    return true;
}

bool WritePipe(InterfaceHandle iface, std::uint8_t pipe, const void* data, std::uint32_t length,
               std::uint32_t* transferred) {
    *transferred = 0;
    usb::DeviceHandle* dev = DeviceOf(iface);
    if (!dev || (pipe & 0x80) != 0) return Fail(usb::kErrorInvalidHandle);
    int done = 0;
    auto* bytes = static_cast<std::uint8_t*>(const_cast<void*>(data));  // OUT: not written
    const usb::Error e =
        dev->BulkTransfer(pipe, bytes, static_cast<int>(length), &done, kPipeTimeoutMs);
    *transferred = static_cast<std::uint32_t>(done);
    if (e != usb::Error::Ok) return Fail(usb::ToSystemError(e));
    return true;
}

bool FlushPipe(InterfaceHandle iface, std::uint8_t pipe) {
    usb::DeviceHandle* dev = DeviceOf(iface);
    if (!dev) return Fail(usb::kErrorInvalidHandle);
    // Succeeds whenever the interface resolves; FlushIn gives no result back.
    dev->FlushIn(pipe);
    return true;
}

std::uint32_t LastError() { return t_lastError; }

}  // namespace winusb
