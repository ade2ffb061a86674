/*
 * Fills DeviceIdentity from the Hardware section of Orvex.ini in the settings folder, putting the
 * built-in default in place of any value that comes back empty.
 */
#include "device/device_settings.h"

#include "common/scope_state.h"
#include "platform/os/folders.h"
#include "platform/os/ini_file.h"

void LoadDeviceSettings() {
    if (Folders.Settings.empty()) return;
    const os::IniFile ini(SettingsFile("Orvex.ini"));
    DeviceIdentity.IdString = ini.ReadString("Hardware", "DeviceIdString", kDefaultDeviceIdString);
    // An empty string read from the file is never kept: the default replaces it here, and the same
    // check follows for the interface class.
    if (DeviceIdentity.IdString.empty()) DeviceIdentity.IdString = kDefaultDeviceIdString;
    DeviceIdentity.InterfaceGuid = ini.ReadString("Hardware", "DeviceInterfaceGuid", kDefaultDeviceInterfaceGuid);
    if (DeviceIdentity.InterfaceGuid.empty()) DeviceIdentity.InterfaceGuid = kDefaultDeviceInterfaceGuid;
}
