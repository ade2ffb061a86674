// The first driver path: a pipe API that counts the instruments with a
// given identifier and opens one endpoint of one of them as a pipe handle.
// Pipes of the same device share one open device with interface 0 claimed.
// Calls report failure through LastError with the error numbers of
// error_numbers.h; a device that vanished gives kErrorInvalidHandle, the
// same as a closed or unknown handle.
#pragma once
#include <cstdint>
#include <string>

#include "platform/usb/error_numbers.h"

namespace mpusbapi {

using Handle = std::int32_t;
constexpr Handle kInvalidHandle = -1;

// Directions of Open.
constexpr std::uint32_t kDirWrite = 0;
constexpr std::uint32_t kDirRead = 1;

// Number of devices offered to the pipe API whose vendor and product match
// `deviceId` ("vid_xxxx&pid_xxxx"); 0 for an identifier that does not parse.
std::uint32_t GetDeviceCount(const std::string& deviceId);

// Opens endpoint `endpointName` ("\MCHP_EP<n>") of the `instance`-th
// matching device for writing (OUT endpoint n) or reading (IN endpoint
// 0x80 | n). `reserved` must be 0. kInvalidHandle on failure.
Handle Open(std::uint32_t instance, const std::string& deviceId, const std::string& endpointName,
            std::uint32_t direction, std::uint32_t reserved);

// Nonzero on success; `count` gets the bytes transferred.
std::uint32_t Write(Handle handle, const void* data, std::uint32_t length, std::uint32_t* count,
                    std::uint32_t timeoutMs);
// Reads whole packets and copies out at most `length` bytes.
std::uint32_t Read(Handle handle, void* data, std::uint32_t length, std::uint32_t* count,
                   std::uint32_t timeoutMs);

bool Close(Handle handle);

// Error number of the last failed call on this thread.
std::uint32_t LastError();

}  // namespace mpusbapi
