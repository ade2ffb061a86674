// The instrument's identifiers, settings of the program kept in "Orvex.ini",
// section Hardware:
//   DeviceIdString       the instrument's USB vendor and product numbers as
//                        "vid_xxxx&pid_xxxx" (four lower-case hex digits each)
//   DeviceInterfaceGuid  the device-interface class under which the second
//                        driver path looks for the instrument
// The defaults are placeholders, not the instrument's numbers: the vendor
// and product of a test identifier, and the one class under which the
// system (libusb) bus lists every device. A user sets the instrument's own
// values by editing those two keys.
#pragma once
#include <string>

#include "platform/usb/bus.h"

inline constexpr const char* kDefaultDeviceIdString = "vid_1209&pid_0001";
inline constexpr const char* kDefaultDeviceInterfaceGuid = usb::kBusInterfaceClass;

inline std::string DeviceIdString = kDefaultDeviceIdString;
inline std::string DeviceInterfaceGuid = kDefaultDeviceInterfaceGuid;

// Reads both settings from SettingsFolder + "/Orvex.ini" (a missing or
// empty key gives the default). Nothing changes while SettingsFolder is
// not set yet.
void LoadDeviceSettings();
