// The emulated instrument answers inside the benchmark's process: what it
// allocates to keep and answer transfers is the device's side, not the
// program's. A bus that wraps the emulated one (and makes itself the
// current bus while it lives) leaves those allocations out of the count.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/usb/bus.h"

class UncountedDeviceBus : public usb::Bus {
public:
    explicit UncountedDeviceBus(usb::Bus& bus);
    ~UncountedDeviceBus() override;
    UncountedDeviceBus(const UncountedDeviceBus&) = delete;
    UncountedDeviceBus& operator=(const UncountedDeviceBus&) = delete;

    bool Load() override;
    bool Loaded() const override;
    void Unload() override;
    std::vector<usb::DeviceInfo> Devices() override;
    usb::Error Open(const std::string& location, std::unique_ptr<usb::DeviceHandle>* out) override;

private:
    usb::Bus& bus_;
    usb::Bus* previous_;
};
