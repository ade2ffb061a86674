// The system error numbers through which the driver APIs report failures
// (their LastError), and how bus errors map onto them.
#pragma once
#include <cstdint>

#include "platform/usb/bus.h"

namespace usb {

constexpr std::uint32_t kErrorSuccess = 0;
constexpr std::uint32_t kErrorFileNotFound = 2;
constexpr std::uint32_t kErrorAccessDenied = 5;
// An unknown or closed handle, or a device that is gone.
constexpr std::uint32_t kErrorInvalidHandle = 6;
constexpr std::uint32_t kErrorGenFailure = 31;
constexpr std::uint32_t kErrorInvalidParameter = 87;
constexpr std::uint32_t kErrorSemTimeout = 121;
constexpr std::uint32_t kErrorBusy = 170;
constexpr std::uint32_t kErrorModNotFound = 126;

inline std::uint32_t ToSystemError(Error e) {
    switch (e) {
        case Error::Ok: return kErrorSuccess;
        case Error::Timeout: return kErrorSemTimeout;
        case Error::NoDevice: return kErrorInvalidHandle;
        case Error::NotFound: return kErrorFileNotFound;
        case Error::Access: return kErrorAccessDenied;
        case Error::Busy: return kErrorBusy;
        case Error::Unavailable: return kErrorModNotFound;
        default: return kErrorGenFailure;
    }
}

}  // namespace usb
