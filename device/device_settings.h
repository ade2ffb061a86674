// The instrument's identifiers, settings of the program kept in "Orvex.ini",
// section Hardware:
//   DeviceIdString       the instrument's USB vendor and product numbers as
//                        "vid_xxxx&pid_xxxx" (four lower-case hex digits each)
//   DeviceInterfaceGuid  the device-interface class under which the second
//                        driver path looks for the instrument
// The defaults are placeholders, not the instrument's numbers. On this
// system the bus (libusb) has no device-interface classes and lists every
// device under any class, so DeviceIdString alone finds the instrument on
// both paths and DeviceInterfaceGuid may hold any value: it is kept so the
// file keeps its keys. A user sets DeviceIdString to the instrument's value.
#pragma once
#include <string>

#include "common/module_state.h"
#include "platform/usb/bus.h"

inline constexpr const char* kDefaultDeviceIdString = "vid_1209&pid_0001";
inline constexpr const char* kDefaultDeviceInterfaceGuid = usb::kDefaultInterfaceClass;

// Both values as read from the settings file.
struct DeviceIdentityT {
    std::string IdString = kDefaultDeviceIdString;
    std::string InterfaceGuid = kDefaultDeviceInterfaceGuid;
};
inline DeviceIdentityT DeviceIdentity;
inline const bool kDeviceSettingsKept = module_state::Keep(DeviceIdentity);

// Reads both settings from Folders.Settings + "/Orvex.ini" (a missing or
// empty key gives the default). Nothing changes while Folders.Settings is
// not set yet.
void LoadDeviceSettings();
