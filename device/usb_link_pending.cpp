// Detection before the USB layer is in place: no instrument is ever found,
// so the start-up takes the demo branch.
#include "app/scope_state.h"
#include "device/usb_link.h"

namespace {
void Detect(bool clearFailure) {
    if (clearFailure) DeviceLinkFailed = 0;
    if (DeviceOpen) return;
    UsingWinUsb = 0;
    DeviceLinkFailed = 1;
}
}  // namespace

void test0() { Detect(false); }
void test1() { Detect(false); }
void test2() { Detect(true); }

void MPUSBWrite(std::int32_t, const std::uint8_t*, std::uint32_t, std::uint32_t& count, std::uint32_t) {
    count = 0;
}

void MPUSBRead(std::int32_t, std::uint8_t*, std::uint32_t, std::uint32_t& count, std::uint32_t) {
    count = 0;
}

void CloseDeviceLink() { DeviceOpen = 0; }
