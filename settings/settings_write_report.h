// The one message for a settings file that could not be written (a folder
// in its place, no permission, a full disk).
#pragma once

namespace os {
class IniFile;
}

// "The settings could not be saved to <file>:" with the system's reason;
// the file on disk stays as it was.
void ReportSettingsNotSaved(const os::IniFile& ini);
