/*
 * Implements the endpoint-pipe API over the shared bus. A vendor/product identifier selects the
 * matching devices, and Open turns an instance number, an endpoint name and a direction into a
 * pipe handle. Write, Read and Close then act on that handle. Pipes at the same device location
 * share one OpenDevice through shared_ptr: the first pipe opens the device and claims interface 0,
 * and closing the last pipe that uses it releases it. Failures store an error number per thread
 * for LastError and return 0, false or kInvalidHandle.
 */
#include "platform/usb/pipe_api.h"

#include <map>
#include <memory>

#include "common/module_state.h"
#include "platform/usb/bus.h"

namespace mpusbapi {

namespace {

// Per thread; only failing calls set it.
thread_local std::uint32_t t_lastError = usb::kErrorSuccess;

// One open device, shared by its pipes.
struct OpenDevice {
    // SharedDevice compares this to find a device already open for a new pipe.
    std::string location;
    std::unique_ptr<usb::DeviceHandle> handle;
};

struct Pipe {
    // When the last pipe holding it is erased, the device is destroyed and with it the open
    // handle.
    std::shared_ptr<OpenDevice> device;
    // The full endpoint address, direction bit included.
    std::uint8_t endpoint = 0;
    // Fixed at Open: Write requires false and Read requires true.
    bool in = false;
};

std::map<Handle, Pipe>& Pipes() {
    static std::map<Handle, Pipe> pipes;
    return pipes;
}
Handle g_nextHandle = 1;
// Open pipes close (their devices are released) and handles count from 1
// again.
const bool kPipesKept = module_state::Keep(g_nextHandle) && module_state::Register([] {
    Pipes().clear();
    t_lastError = usb::kErrorSuccess;
});

// Returns 0, so the numeric calls can return Fail(...) directly as their failure result.
std::uint32_t Fail(std::uint32_t err) {
    t_lastError = err;
    return 0;
}

std::vector<usb::DeviceInfo> Matching(const std::string& deviceId) {
    std::vector<usb::DeviceInfo> out;
    // An identifier that does not parse matches nothing.
    const auto id = usb::ParseDeviceId(deviceId);
    if (!id) return out;
    // Devices not offered to the pipe API are skipped even when their IDs match. The bus's listing
    // order gives the instance numbers.
    for (auto& d : usb::CurrentBus().Devices())
        if (d.pipeApi && d.vendorId == id->vendorId && d.productId == id->productId)
            out.push_back(d);
    return out;
}

// "\MCHP_EP<n>" -> n (1..15), or 0.
int EndpointNumber(const std::string& name) {
    static const std::string prefix = "\\MCHP_EP";
    // The name needs at least one character after the prefix.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        // Any non-digit rejects the whole name.
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
        // Checked per digit, so a long digit string stops early and cannot overflow. "\\MCHP_EP12"
        // gives 1 then 12, while "\\MCHP_EP16" reaches 16 and yields 0. "\\MCHP_EP0" also yields
        // 0, which Open rejects.
        if (n > 15) return 0;
    }
    return n;
}

std::shared_ptr<OpenDevice> SharedDevice(const std::string& location, usb::Error* err) {
    // Reuses the device already open for another pipe at this location and leaves err as the
    // caller set it.
    for (auto& [h, p] : Pipes())
        if (p.device->location == location) return p.device;
    auto dev = std::make_shared<OpenDevice>();
    dev->location = location;
    *err = usb::CurrentBus().Open(location, &dev->handle);
    if (*err != usb::Error::Ok) return nullptr;
    *err = dev->handle->ClaimInterface(0);
    if (*err != usb::Error::Ok) return nullptr;
    return dev;
}

// The pointer into the map stays valid until that entry is erased.
Pipe* Find(Handle handle) {
    auto it = Pipes().find(handle);
    return it == Pipes().end() ? nullptr : &it->second;
}

}  // namespace

std::uint32_t GetDeviceCount(const std::string& deviceId) {
    return static_cast<std::uint32_t>(Matching(deviceId).size());
}

Handle Open(std::uint32_t instance, const std::string& deviceId, const std::string& endpointName,
            std::uint32_t direction, std::uint32_t reserved) {
    const int ep = EndpointNumber(endpointName);
    // direction must be kDirWrite (0) or kDirRead (1); the unsigned compare rejects everything
    // else.
    if (ep == 0 || direction > kDirRead || reserved != 0) {
        Fail(usb::kErrorInvalidParameter);
        return kInvalidHandle;
    }
    const auto devices = Matching(deviceId);
    // instance counts from 0 in the bus's listing order.
    if (instance >= devices.size()) {
        Fail(usb::kErrorFileNotFound);
        return kInvalidHandle;
    }
    usb::Error err = usb::Error::Ok;
    auto dev = SharedDevice(devices[instance].location, &err);
    if (!dev) {
        Fail(usb::ToSystemError(err));
        return kInvalidHandle;
    }
    Pipe p;
    p.device = std::move(dev);
    p.in = direction == kDirRead;
    // A read of "\\MCHP_EP1" gives endpoint 0x81; a write gives 0x01.
    p.endpoint = static_cast<std::uint8_t>(ep | (p.in ? 0x80 : 0x00));
    const Handle h = g_nextHandle++;
    Pipes()[h] = std::move(p);
    return h;
}

std::uint32_t Write(Handle handle, const void* data, std::uint32_t length, std::uint32_t* count,
                    std::uint32_t timeoutMs) {
    *count = 0;
    Pipe* p = Find(handle);
    if (!p || p->in) return Fail(usb::kErrorInvalidHandle);
    int done = 0;
    // The bus takes a mutable buffer for either direction; an OUT transfer
    // does not write to it.
    auto* bytes = static_cast<std::uint8_t*>(const_cast<void*>(data));
    const usb::Error e =
        p->device->handle->BulkTransfer(p->endpoint, bytes, static_cast<int>(length), &done, timeoutMs);
    *count = static_cast<std::uint32_t>(done);
    if (e != usb::Error::Ok) return Fail(usb::ToSystemError(e));
    return 1;
}

std::uint32_t Read(Handle handle, void* data, std::uint32_t length, std::uint32_t* count,
                   std::uint32_t timeoutMs) {
    *count = 0;
    Pipe* p = Find(handle);
    if (!p || !p->in) return Fail(usb::kErrorInvalidHandle);
    int done = 0;
    // Uses the caller's time-out; the interface API instead always passes its fixed
    // kPipeTimeoutMs.
    const usb::Error e = usb::ReadPackets(*p->device->handle, p->endpoint,
                                          static_cast<std::uint8_t*>(data),
                                          static_cast<int>(length), &done, timeoutMs);
    *count = static_cast<std::uint32_t>(done);
    if (e != usb::Error::Ok) return Fail(usb::ToSystemError(e));
    return 1;
}

bool Close(Handle handle) {
    // Closing an unknown or already-closed handle fails.
    if (Pipes().erase(handle) == 0) {
        Fail(usb::kErrorInvalidHandle);
        return false;
    }
    return true;
}

std::uint32_t LastError() { return t_lastError; }

}  // namespace mpusbapi
