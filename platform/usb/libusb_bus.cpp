/*
 * Implements the bus over libusb-1.0, which is loaded at run time. LibusbLibrary binds each needed
 * entry point with dlsym and creates a context. LibusbBus lists devices and opens them by a
 * bus-address location string. LibusbDevice wraps one open handle, claims an interface (detaching
 * a kernel driver first) and runs synchronous bulk transfers. The bus and every open device hold
 * the library by shared_ptr, so the context and the dlopen handle outlive Unload until the last
 * device closes. Listing and opening build locations the same way, so a listed location finds its
 * device again while it keeps its bus and address.
 */
#include "platform/usb/libusb_bus.h"

#include <dlfcn.h>
#include <libusb.h>

#include <cstdio>

namespace usb {

// The entry points used, bound by name. The header gives their types only;
// the program does not link against the library.
struct LibusbLibrary {
    // The dlopen handle; the destructor closes it after calling exit.
    void* module = nullptr;
    // Null until init succeeds; the destructor passes it to exit only when set.
    libusb_context* ctx = nullptr;

    decltype(&::libusb_init) init = nullptr;
    decltype(&::libusb_exit) exit = nullptr;
    decltype(&::libusb_get_device_list) get_device_list = nullptr;
    decltype(&::libusb_free_device_list) free_device_list = nullptr;
    decltype(&::libusb_get_device_descriptor) get_device_descriptor = nullptr;
    decltype(&::libusb_get_bus_number) get_bus_number = nullptr;
    decltype(&::libusb_get_device_address) get_device_address = nullptr;
    decltype(&::libusb_open) open = nullptr;
    decltype(&::libusb_close) close = nullptr;
    decltype(&::libusb_kernel_driver_active) kernel_driver_active = nullptr;
    decltype(&::libusb_detach_kernel_driver) detach_kernel_driver = nullptr;
    decltype(&::libusb_attach_kernel_driver) attach_kernel_driver = nullptr;
    decltype(&::libusb_claim_interface) claim_interface = nullptr;
    decltype(&::libusb_release_interface) release_interface = nullptr;
    decltype(&::libusb_bulk_transfer) bulk_transfer = nullptr;

    // exit must run before dlclose, because the function pointers point into the module that
    // dlclose unloads.
    ~LibusbLibrary() {
        if (ctx && exit) exit(ctx);
        if (module) dlclose(module);
    }

    template <class F>
    bool Bind(F& fn, const char* name) {
        // dlsym returns void*, which is cast to the exact pointer type taken from the header's
        // declaration.
        fn = reinterpret_cast<F>(dlsym(module, name));
        return fn != nullptr;
    }

    // A library that lacks any of the entry points counts as not available.
    static std::shared_ptr<LibusbLibrary> Open() {
        auto lib = std::make_shared<LibusbLibrary>();
        // RTLD_NOW resolves every symbol at load, so a broken install fails here rather than at a
        // later call. RTLD_LOCAL keeps the library's symbols out of the global namespace.
        lib->module = dlopen("libusb-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib->module) return nullptr;
        // && stops at the first missing name and leaves the later pointers null.
        const bool all =
            lib->Bind(lib->init, "libusb_init") && lib->Bind(lib->exit, "libusb_exit") &&
            lib->Bind(lib->get_device_list, "libusb_get_device_list") &&
            lib->Bind(lib->free_device_list, "libusb_free_device_list") &&
            lib->Bind(lib->get_device_descriptor, "libusb_get_device_descriptor") &&
            lib->Bind(lib->get_bus_number, "libusb_get_bus_number") &&
            lib->Bind(lib->get_device_address, "libusb_get_device_address") &&
            lib->Bind(lib->open, "libusb_open") && lib->Bind(lib->close, "libusb_close") &&
            lib->Bind(lib->kernel_driver_active, "libusb_kernel_driver_active") &&
            lib->Bind(lib->detach_kernel_driver, "libusb_detach_kernel_driver") &&
            lib->Bind(lib->attach_kernel_driver, "libusb_attach_kernel_driver") &&
            lib->Bind(lib->claim_interface, "libusb_claim_interface") &&
            lib->Bind(lib->release_interface, "libusb_release_interface") &&
            lib->Bind(lib->bulk_transfer, "libusb_bulk_transfer");
        if (!all) {
            // With exit null, the destructor only dlcloses the module when the last reference to
            // lib drops on return.
            lib->exit = nullptr;
            return nullptr;
        }
        if (lib->init(&lib->ctx) != 0) {
            // Reset so the destructor never hands a failed context to exit.
            lib->ctx = nullptr;
            return nullptr;
        }
        return lib;
    }
};

namespace {

// Any code without a case, including codes from newer libraries, becomes Other.
Error FromLibusb(int rc) {
    switch (rc) {
        case LIBUSB_SUCCESS: return Error::Ok;
        case LIBUSB_ERROR_TIMEOUT: return Error::Timeout;
        case LIBUSB_ERROR_NO_DEVICE: return Error::NoDevice;
        case LIBUSB_ERROR_NOT_FOUND: return Error::NotFound;
        case LIBUSB_ERROR_ACCESS: return Error::Access;
        case LIBUSB_ERROR_BUSY: return Error::Busy;
        case LIBUSB_ERROR_PIPE: return Error::Stall;
        case LIBUSB_ERROR_OVERFLOW: return Error::Overflow;
        case LIBUSB_ERROR_IO: return Error::Io;
        default: return Error::Other;
    }
}

std::string Location(LibusbLibrary& lib, libusb_device* d) {
    // Three-digit, zero-padded bus and address joined by a dash: bus 1, address 12 gives
    // "001-012". Both are 8-bit values, so 16 bytes always fit.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03u-%03u", static_cast<unsigned>(lib.get_bus_number(d)),
                  static_cast<unsigned>(lib.get_device_address(d)));
    return buf;
}

class LibusbDevice : public DeviceHandle {
public:
    LibusbDevice(std::shared_ptr<LibusbLibrary> lib, libusb_device_handle* h)
        : lib_(std::move(lib)), h_(h) {}

    // Releases the claimed interface, hands it back to the kernel driver detached for it, then
    // closes the handle. lib_ keeps the library loaded until this finishes.
    ~LibusbDevice() override {
        if (claimed_ >= 0) {
            lib_->release_interface(h_, claimed_);
            if (detached_) lib_->attach_kernel_driver(h_, claimed_);
        }
        lib_->close(h_);
    }

    Error ClaimInterface(int number) override {
        // Claiming the same number again is a no-op, so pipes and files that share a device can
        // each claim interface 0.
        if (claimed_ == number) return Error::Ok;
        // A kernel driver bound to the interface has to let go first; it is
        // given the interface back when the device is closed.
        if (lib_->kernel_driver_active(h_, number) == 1) {
            // kernel_driver_active returns 1 only when a driver is bound; 0 or an error code go
            // straight to the claim.
            const int rc = lib_->detach_kernel_driver(h_, number);
            if (rc != 0) return FromLibusb(rc);
            detached_ = true;
        }
        const int rc = lib_->claim_interface(h_, number);
        if (rc != 0) return FromLibusb(rc);
        claimed_ = number;
        return Error::Ok;
    }

    Error BulkTransfer(std::uint8_t endpoint, std::uint8_t* data, int length, int* transferred,
                       unsigned timeoutMs) override {
        *transferred = 0;
        // A time-out of 0 would wait for ever.
        const unsigned t = timeoutMs == 0 ? 1 : timeoutMs;
        // On a time-out libusb can still have moved data, so `transferred` may be nonzero
        // alongside Timeout.
        return FromLibusb(lib_->bulk_transfer(h_, endpoint, data, length, transferred, t));
    }

private:
    std::shared_ptr<LibusbLibrary> lib_;
    libusb_device_handle* h_;
    // -1 until a claim succeeds; the destructor releases only when it is set.
    int claimed_ = -1;
    // Set once a kernel driver was detached, so the destructor reattaches it.
    bool detached_ = false;
};

}  // namespace

DeviceInfo DescribeLibusbDevice(std::uint16_t vendorId, std::uint16_t productId,
                                const std::string& location) {
    DeviceInfo info;
    info.vendorId = vendorId;
    info.productId = productId;
    info.location = location;
    // Every libusb device is offered to the pipe API and listed under every interface class. Its
    // path is built from vendor, product and location, with an empty last argument.
    info.pipeApi = true;
    info.anyInterfaceClass = true;
    info.interfacePath = MakeInterfacePath(vendorId, productId, location, "");
    return info;
}

LibusbBus::LibusbBus() = default;
LibusbBus::~LibusbBus() = default;

bool LibusbBus::Load() {
    // A failed load is remembered, so Devices and Open do not retry dlopen on every call. Only
    // Unload clears it.
    if (lib_) return true;
    if (loadFailed_) return false;
    lib_ = LibusbLibrary::Open();
    loadFailed_ = !lib_;
    return lib_ != nullptr;
}

bool LibusbBus::Loaded() const { return lib_ != nullptr; }

void LibusbBus::Unload() {
    // Drops only the bus's reference; open LibusbDevices keep the library and its context alive.
    lib_.reset();
    loadFailed_ = false;
}

std::vector<DeviceInfo> LibusbBus::Devices() {
    std::vector<DeviceInfo> out;
    // Loads the library on demand; without it the list is empty.
    if (!Load()) return out;
    libusb_device** list = nullptr;
    const ssize_t n = lib_->get_device_list(lib_->ctx, &list);
    if (n < 0) return out;
    for (ssize_t i = 0; i < n; ++i) {
        libusb_device_descriptor desc{};
        // A device whose descriptor cannot be read is left out of the list.
        if (lib_->get_device_descriptor(list[i], &desc) != 0) continue;
        out.push_back(DescribeLibusbDevice(desc.idVendor, desc.idProduct, Location(*lib_, list[i])));
    }
    // The 1 unreferences the listed devices; a handle opened from the list holds its own
    // reference.
    lib_->free_device_list(list, 1);
    return out;
}

Error LibusbBus::Open(const std::string& location, std::unique_ptr<DeviceHandle>* out) {
    out->reset();
    if (!Load()) return Error::Unavailable;
    libusb_device** list = nullptr;
    const ssize_t n = lib_->get_device_list(lib_->ctx, &list);
    // A negative count is a libusb error code.
    if (n < 0) return FromLibusb(static_cast<int>(n));
    // Stays NoDevice when no listed device has the location, such as after an unplug or when the
    // device reappears at a new address.
    Error result = Error::NoDevice;
    for (ssize_t i = 0; i < n; ++i) {
        if (Location(*lib_, list[i]) != location) continue;
        libusb_device_handle* h = nullptr;
        const int rc = lib_->open(list[i], &h);
        if (rc == 0) {
            *out = std::make_unique<LibusbDevice>(lib_, h);
            result = Error::Ok;
        } else {
            result = FromLibusb(rc);
        }
        // Only the first device at the location is tried, whether the open succeeded or not.
        break;
    }
    lib_->free_device_list(list, 1);
    return result;
}

}  // namespace usb
