// The USB link to the instrument: detection and opening on either driver
// path, and the general transfer routines.
#pragma once
#include <cstdint>

// Detection and opening; the outcome is in DeviceOpen, UsingWinUsb and
// DeviceLinkFailed. test0: start-up; test1: calibrate; test2: hardware setup.
void test0();
void test1();
void test2();

// General transfers; nothing is sent or read unless DeviceOpen is 1.
void MPUSBWrite(std::int32_t handle, const std::uint8_t* buffer, std::uint32_t length,
                std::uint32_t& count, std::uint32_t timeoutMs);
void MPUSBRead(std::int32_t handle, std::uint8_t* buffer, std::uint32_t length,
               std::uint32_t& count, std::uint32_t timeoutMs);

inline std::int32_t UsbWriteHandle = -1;
inline std::int32_t UsbReadHandle = -1;

// Sends the closing command 0x14 and closes the link (program end).
void CloseDeviceLink();
