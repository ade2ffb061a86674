#include "device/device_settings.h"

#include "common/scope_state.h"
#include "platform/os/folders.h"
#include "platform/os/ini_file.h"

void LoadDeviceSettings() {
    if (Folders.Settings.empty()) return;
    const os::IniFile ini(SettingsFile("Orvex.ini"));
    DeviceIdString = ini.ReadString("Hardware", "DeviceIdString", kDefaultDeviceIdString);
    if (DeviceIdString.empty()) DeviceIdString = kDefaultDeviceIdString;
    DeviceInterfaceGuid = ini.ReadString("Hardware", "DeviceInterfaceGuid", kDefaultDeviceInterfaceGuid);
    if (DeviceInterfaceGuid.empty()) DeviceInterfaceGuid = kDefaultDeviceInterfaceGuid;
}
