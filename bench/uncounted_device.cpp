/*
 * Wraps a bus so that its device listing, and every call on a device it opens, runs while an
 * UncountedAllocations object lives in that call's scope. Construction makes the wrapper the
 * current bus and keeps the bus it replaced. Destruction puts that bus back. Load, Loaded and
 * Unload pass straight through with no guard.
 */
#include "bench/uncounted_device.h"

#include "bench/allocation_count.h"

namespace {

class UncountedDevice : public usb::DeviceHandle {
public:
    explicit UncountedDevice(std::unique_ptr<usb::DeviceHandle> device) : device_(std::move(device)) {}
    usb::Error ClaimInterface(int number) override {
        UncountedAllocations device;
        return device_->ClaimInterface(number);
    }
    usb::Error BulkTransfer(std::uint8_t endpoint, std::uint8_t* data, int length, int* transferred,
                            unsigned timeoutMs) override {
        UncountedAllocations device;
        return device_->BulkTransfer(endpoint, data, length, transferred, timeoutMs);
    }
    void FlushIn(std::uint8_t endpoint) override {
        UncountedAllocations device;
        device_->FlushIn(endpoint);
    }

private:
    std::unique_ptr<usb::DeviceHandle> device_;
};

}  // namespace

UncountedDeviceBus::UncountedDeviceBus(usb::Bus& bus) : bus_(bus), previous_(&usb::CurrentBus()) {
    usb::SetCurrentBus(this);
}

// When the recorded bus is this one, null is set instead, so no destroyed bus stays current.
UncountedDeviceBus::~UncountedDeviceBus() { usb::SetCurrentBus(previous_ == this ? nullptr : previous_); }

bool UncountedDeviceBus::Load() { return bus_.Load(); }
bool UncountedDeviceBus::Loaded() const { return bus_.Loaded(); }
void UncountedDeviceBus::Unload() { bus_.Unload(); }

std::vector<usb::DeviceInfo> UncountedDeviceBus::Devices() {
    UncountedAllocations device;
    return bus_.Devices();
}

usb::Error UncountedDeviceBus::Open(const std::string& location, std::unique_ptr<usb::DeviceHandle>* out) {
    std::unique_ptr<usb::DeviceHandle> device;
    const usb::Error e = bus_.Open(location, &device);
    // Only a returned handle is wrapped, and the inner error passes through unchanged.
    if (device) *out = std::make_unique<UncountedDevice>(std::move(device));
    return e;
}
