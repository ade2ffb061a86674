// The one message for a settings file that could not be written (a folder
// in its place, no permission, a full disk), and the one for a settings
// file that could not be read at start.
#pragma once

namespace os {
class IniFile;
}

// "The settings could not be saved to <file>:" with the system's reason;
// the file on disk stays as it was.
void ReportSettingsNotSaved(const os::IniFile& ini);

// "The settings could not be read from <file>:" with the reason; the
// defaults are used and the file is left as it is (the ini object does not
// write over a file it could not read).
void ReportSettingsNotRead(const os::IniFile& ini);
